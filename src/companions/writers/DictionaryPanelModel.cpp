/*
 * Looks words up on a serial queue and shows the answers on the object's own thread. A typed word,
 * a selection and a clicked guess all go through setWord(), which clears the old result, raises
 * m_generation and queues a job. The job and its completion each compare the number they were
 * started with to the current one, so an answer to an earlier word is dropped.
 */
#include "companions/writers/DictionaryPanelModel.h"

#include <QCoreApplication>
#include <QLocale>

#include "companions/writers/OfficeClipboard.h"
#include "companions/writers/SpellingGuesses.h"
#include "companions/writers/WritersBridge.h"
#include "platform/Platform.h"
#include "platform/SpellChecker.h"
#include "platform/WordDefinitions.h"
#include "platform/Workspace.h"

namespace {

// In UTF-16 units; a longer definition is cut there without an ellipsis.
constexpr qsizetype kMaxDefinition = 600;
constexpr qsizetype kMaxGuesses = 5;

}  // namespace

DictionaryPanelModel::DictionaryPanelModel(QObject* parent) : QObject(parent) {}

DictionaryPanelModel::~DictionaryPanelModel() {
    // Queued jobs read m_generation through this, so they must be finished before the members go.
    m_queue.drain();
}

QString DictionaryPanelModel::firstWord(const QString& text) {
    QString word;
    for (const QChar c : text) {
        // A combining mark belongs to its letter, so a decomposed "ó" does not split the word.
        if (c.isLetter() || c == u'-' || c.isMark()) {
            word.append(c);
        } else if (!word.isEmpty()) {
            // Other characters before the word are skipped, but the first one after it ends it:
            // "12 kot, pies" gives "kot".
            break;
        }
    }
    return word;
}

QUrl DictionaryPanelModel::dictUrl(const QString& word) {
    QUrl url;
    url.setScheme("dict");
    url.setHost("localhost");
    // The DICT protocol's define request: "d", the word, and "*" for all databases.
    url.setPath("/d:" + word + ":*");
    return url;
}

bool DictionaryPanelModel::dictionaryApp() const {
    return Platform::get<Workspace>().applicationForUrl(dictUrl("a")).has_value();
}

void DictionaryPanelModel::setWord(const QString& word) {
    if (m_word == word) return;
    m_word = word;
    emit wordChanged();
    // Raised before the check for an empty word, so that clearing the field also drops a look-up
    // under way.
    const quint64 generation = ++m_generation;
    // Availability keeps its last known value until the new look-up answers.
    setResult({{}, {}, m_definitionsAvailable}, false);
    if (word.isEmpty()) return;
    const QStringList preferred = QLocale::system().uiLanguages();
    m_queue.run<Result>(
        this,
        [this, generation, word, preferred] {
            Result lookup;
            // A word typed over while it waited is not looked up: a slow
            // dictionary would otherwise hold up the word now in the field.
            if (generation != m_generation) return lookup;
            WordDefinitions& definitions = Platform::get<WordDefinitions>();
            lookup.definition = definitions.define(word).value_or(QString()).left(kMaxDefinition);
            // A definition found proves there is a source, so the separate probe runs only without
            // one.
            lookup.definitionsAvailable = !lookup.definition.isEmpty() || definitions.available();
            lookup.guesses =
                spellingGuesses(word, preferred, Platform::get<SpellChecker>()).mid(0, kMaxGuesses);
            return lookup;
        },
        [this, generation](const Result& lookup) {
            // The word may have changed while the look-up ran.
            if (generation == m_generation) setResult(lookup, true);
        });
}

void DictionaryPanelModel::takeFromSelection() {
    // The selection may arrive after this model is gone; the callback then does nothing.
    QPointer guard(this);
    WritersBridge::shared().captureSelectionThen([guard](const QString& text) {
        if (guard) guard->setWord(firstWord(text));
    });
}

void DictionaryPanelModel::copyGuess(const QString& guess) {
    OfficeClipboard::copy(guess);
    setWord(guess);
}

void DictionaryPanelModel::openInDictionary() const {
    if (m_word.isEmpty() || !dictionaryApp()) return;
    Platform::get<Workspace>().openUrl(dictUrl(m_word));
}

void DictionaryPanelModel::waitForLookups() {
    m_queue.drain();
    // Draining only runs the jobs; their completions are events posted to this object and are
    // delivered here.
    QCoreApplication::sendPostedEvents(this);
}

void DictionaryPanelModel::setResult(const Result& result, bool checked) {
    // The checked flag is compared too, so a look-up that finds nothing still signals that it has
    // answered.
    if (m_definition == result.definition && m_guesses == result.guesses &&
        m_definitionsAvailable == result.definitionsAvailable && m_checked == checked)
        return;
    m_definition = result.definition;
    m_guesses = result.guesses;
    m_definitionsAvailable = result.definitionsAvailable;
    m_checked = checked;
    emit resultChanged();
}
