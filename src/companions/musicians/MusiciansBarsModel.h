#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QVariantList>

// The musicians' compact bars: the ear bar beside the cut-out (four
// commands left, two right, then the loudness reading) and the mini bar
// (five commands and the reading), for the workstation kind in use. While a
// bar is on screen it keeps the loudness meter running.
class MusiciansBarsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double cutout READ cutout WRITE setCutout NOTIFY cutoutChanged)
    Q_PROPERTY(double earWidth READ earWidth CONSTANT)
    Q_PROPERTY(double gapWidth READ gapWidth NOTIFY cutoutChanged)
    Q_PROPERTY(QVariantList left READ left NOTIFY actionsChanged)
    Q_PROPERTY(QVariantList right READ right NOTIFY actionsChanged)
    Q_PROPERTY(QVariantList mini READ mini NOTIFY actionsChanged)
    Q_PROPERTY(double shortTerm READ shortTerm NOTIFY loudnessChanged)
    // "-13.2", or "–" for silence.
    Q_PROPERTY(QString valueText READ valueText NOTIFY loudnessChanged)
    // The ear's reading: the value, or "– LUFS" for silence.
    Q_PROPERTY(QString earText READ earText NOTIFY loudnessChanged)
    Q_PROPERTY(QColor valueColor READ valueColor NOTIFY loudnessChanged)
public:
    static constexpr double kEarWidth = 132;

    explicit MusiciansBarsModel(QObject* parent = nullptr);
    ~MusiciansBarsModel() override;

    double cutout() const { return m_cutout; }
    void setCutout(double cutout);
    static double earWidth() { return kEarWidth; }
    double gapWidth() const { return m_cutout + 20; }
    QVariantList left() const;
    QVariantList right() const;
    QVariantList mini() const;
    double shortTerm() const { return m_shortTerm; }
    QString valueText() const;
    QString earText() const;
    QColor valueColor() const;

    Q_INVOKABLE void perform(const QString& id);

signals:
    void cutoutChanged();
    void actionsChanged();
    void loudnessChanged();

private:
    double m_cutout = 0;
    double m_shortTerm = -70;
};
