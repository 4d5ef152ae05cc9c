#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

// The writers' ear bar beside the cut-out: the ear commands of the kind of
// document in front split between the two sides, each side as wide as the
// tab's ear; the right side ends in the live word count for text documents
// and in the talk stopwatch for presentations.
class WritersEarBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double cutout READ cutout WRITE setCutout NOTIFY cutoutChanged)
    Q_PROPERTY(double gapWidth READ gapWidth NOTIFY cutoutChanged)
    Q_PROPERTY(double earWidth READ earWidth NOTIFY modeChanged)
    Q_PROPERTY(QVariantList left READ left NOTIFY modeChanged)
    Q_PROPERTY(QVariantList right READ right NOTIFY modeChanged)
    // "words", "talk" or "" for what ends the right side.
    Q_PROPERTY(QString trailing READ trailing NOTIFY modeChanged)
    // The word count at the ear: the selection's before the document's, "–"
    // when neither is known.
    Q_PROPERTY(QString wordsText READ wordsText NOTIFY wordsChanged)
    // "selection", "document" or "" (unknown).
    Q_PROPERTY(QString wordsSource READ wordsSource NOTIFY wordsChanged)
    Q_PROPERTY(QString wordsTip READ wordsTip NOTIFY wordsChanged)
public:
    explicit WritersEarBarModel(QObject* parent = nullptr);

    double cutout() const { return m_cutout; }
    void setCutout(double cutout);
    double gapWidth() const { return m_cutout + 20; }
    static double earWidth();
    QVariantList left() const;
    QVariantList right() const;
    QString trailing() const;
    QString wordsText() const;
    QString wordsSource() const;
    QString wordsTip() const;

    Q_INVOKABLE void perform(const QString& id);

signals:
    void cutoutChanged();
    void modeChanged();
    void wordsChanged();

private:
    double m_cutout = 0;
};
