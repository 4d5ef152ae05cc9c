#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariant>
#include <QVariantList>

// The count tool: the counts the office application shows, the statistics
// of the last counted text, its reading time, and its length against the
// character limits of social services.
class CountPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool hasStats READ hasStats NOTIFY changed)
    // Lines shown without statistics; empty while their count is unknown.
    Q_PROPERTY(QString selectionLine READ selectionLine NOTIFY changed)
    Q_PROPERTY(QString documentLine READ documentLine NOTIFY changed)
    Q_PROPERTY(int words READ words NOTIFY changed)
    // The noun after the big count: "słowo", "słowa" or "słów".
    Q_PROPERTY(QString wordsUnit READ wordsUnit NOTIFY changed)
    // {caption, value} for characters, without spaces, sentences, paragraphs.
    Q_PROPERTY(QVariantList cells READ cells NOTIFY changed)
    Q_PROPERTY(QString readingTime READ readingTime NOTIFY changed)
    // {name, text, fraction, over} per limit.
    Q_PROPERTY(QVariantList limits READ limits NOTIFY changed)
public:
    // Reads the document and the selection afresh, as "Odśwież" does.
    explicit CountPanelModel(QObject* parent = nullptr);

    QString title() const;
    bool hasStats() const;
    QString selectionLine() const;
    QString documentLine() const;
    int words() const;
    QString wordsUnit() const;
    QVariantList cells() const;
    QString readingTime() const;
    QVariantList limits() const;

    Q_INVOKABLE void countSelection();
    Q_INVOKABLE void countClipboard();
    Q_INVOKABLE void refresh();

signals:
    void changed();
};
