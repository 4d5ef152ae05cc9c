#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <atomic>

#include "platform/SerialQueue.h"

// The dictionary tool: one word, typed or taken from the office
// application's selection, with its definition and, when it is misspelled,
// corrections in the user's languages. Look-ups run on a queue of their own;
// only the answer for the word now in the field is shown.
class DictionaryPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString word READ word WRITE setWord NOTIFY wordChanged)
    // Empty while unknown or when no dictionary has the word.
    Q_PROPERTY(QString definition READ definition NOTIFY resultChanged)
    // At most five corrections; empty when the word is spelled right.
    Q_PROPERTY(QStringList guesses READ guesses NOTIFY resultChanged)
    // The look-up for the word in the field has answered.
    Q_PROPERTY(bool checked READ checked NOTIFY resultChanged)
    // Some source of definitions answered the last look-up's probe: WordNet
    // is installed or a dictionary server listens.
    Q_PROPERTY(bool definitionsAvailable READ definitionsAvailable NOTIFY resultChanged)
    // An installed dictionary application takes "dict:" addresses.
    Q_PROPERTY(bool dictionaryApp READ dictionaryApp CONSTANT)
public:
    explicit DictionaryPanelModel(QObject* parent = nullptr);
    ~DictionaryPanelModel() override;

    // The first run of letters and hyphens in a text: "samo-chód, szybko" →
    // "samo-chód"; empty when it has none.
    static QString firstWord(const QString& text);
    // A look-up of the word in the dictionary server on this machine only.
    static QUrl dictUrl(const QString& word);

    QString word() const { return m_word; }
    void setWord(const QString& word);
    QString definition() const { return m_definition; }
    QStringList guesses() const { return m_guesses; }
    bool checked() const { return m_checked; }
    bool definitionsAvailable() const { return m_definitionsAvailable; }
    bool dictionaryApp() const;

    Q_INVOKABLE void takeFromSelection();
    Q_INVOKABLE void copyGuess(const QString& guess);
    Q_INVOKABLE void openInDictionary() const;

    // The queued look-ups have run and the last one is shown (tests).
    void waitForLookups();

signals:
    void wordChanged();
    void resultChanged();

private:
    struct Result {
        QString definition;
        QStringList guesses;
        bool definitionsAvailable = true;
    };
    void setResult(const Result& result, bool checked);

    QString m_word;
    QString m_definition;
    QStringList m_guesses;
    bool m_definitionsAvailable = true;
    bool m_checked = false;
    // Read by the look-ups' worker.
    std::atomic<quint64> m_generation = 0;
    SerialQueue m_queue{"brimlet.writers.dictionary"};
};
