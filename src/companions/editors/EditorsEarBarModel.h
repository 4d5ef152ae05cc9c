#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QVariantList>

// The editors' ear bar beside the cut-out: play, blade and cut on the left,
// marker, undo and the loudness read-out on the right, each side as wide as
// the tab's ear, the cut-out and 20 points kept free between them.
class EditorsEarBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double cutout READ cutout WRITE setCutout NOTIFY cutoutChanged)
    Q_PROPERTY(double earWidth READ earWidth CONSTANT)
    Q_PROPERTY(double gapWidth READ gapWidth NOTIFY cutoutChanged)
    Q_PROPERTY(QVariantList left READ left NOTIFY actionsChanged)
    Q_PROPERTY(QVariantList right READ right NOTIFY actionsChanged)
    Q_PROPERTY(double shortTerm READ shortTerm WRITE setShortTerm NOTIFY loudnessChanged)
    Q_PROPERTY(QString lufsText READ lufsText NOTIFY loudnessChanged)
    Q_PROPERTY(QColor lufsColor READ lufsColor NOTIFY loudnessChanged)
public:
    explicit EditorsEarBarModel(QObject* parent = nullptr);
    ~EditorsEarBarModel() override;

    double cutout() const { return m_cutout; }
    void setCutout(double cutout);
    static double earWidth();
    double gapWidth() const { return m_cutout + 20; }
    QVariantList left() const;
    QVariantList right() const;
    // The short-term loudness shown, in LUFS: the shared meter's.
    double shortTerm() const { return m_shortTerm; }
    void setShortTerm(double lufs);
    QString lufsText() const;
    QColor lufsColor() const;

    Q_INVOKABLE void perform(const QString& id);

signals:
    void cutoutChanged();
    void actionsChanged();
    void loudnessChanged();

private:
    double m_cutout = 0;
    double m_shortTerm = -70;
};
