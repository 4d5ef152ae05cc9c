/*
 * Tests the writers' dictionary and AI panels, from spelling guesses and definitions up to the
 * panel models. The lower tests use a table-driven checker or the Hunspell dictionaries and the wn
 * program installed on the machine. The panel tests create a FakePlatform first, set a word or a
 * selection, and wait for the background work before they read results. One test blocks a look-up
 * on semaphores to fix the order of events between threads.
 */
#include <gtest/gtest.h>

#include <QMimeData>
#include <QMutex>
#include <QSemaphore>
#include <QStandardPaths>

#include "assistant/AssistantModel.h"
#include "companions/writers/DictionaryPanelModel.h"
#include "companions/writers/SpellingGuesses.h"
#include "companions/writers/WriterAIPanelModel.h"
#include "companions/writers/WritersBridge.h"
#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "fakes/FakeWordDefinitions.h"
#include "platform/Platform.h"
#include "platform/linux/WordNetDefinitions.h"
#include "platform/linux/spelling/HunspellSpellChecker.h"
#include "support/QtPrinters.h"

namespace {

// Answers from tables the test fills in, so language choice and merging can be checked without
// real dictionaries.
class ListedSpellChecker : public SpellChecker {
public:
    QStringList availableLanguages() const override { return languages; }
    bool isCorrect(const QString& word, const QString& language) override {
        // Only isCorrect records the language, so the list shows which dictionaries were
        // consulted, in what order and how often.
        asked.append(language);
        return accepted.value(language).contains(word);
    }
    // The word is ignored: a language gives the same guesses for whatever is asked.
    QStringList guesses(const QString&, const QString& language) override {
        return suggestions.value(language);
    }
    QStringList languages;
    QHash<QString, QStringList> accepted;
    QHash<QString, QStringList> suggestions;
    QStringList asked;
};

TEST(SpellingGuessesTest, LanguagesMapToTheCheckersAndGuessesMergeByRank) {
    ListedSpellChecker checker;
    checker.languages = {"de_DE", "en_GB", "en_US", "pl", "pl_PL"};
    checker.suggestions = {{"pl", {"kot", "kto", "kat", "kit", "kod", "koc"}},
                           {"en_GB", {"cot", "kot", "cat"}},
                           {"de_DE", {"Kot"}}};
    // Guesses are taken rank by rank across the languages: kot and cot, then kto (the second kot
    // is dropped), then kat and cat. After that only Polish has any left, giving kit and kod; the
    // sixth, koc, is left out.
    EXPECT_EQ(spellingGuesses("kto", {"pl-PL", "en-US", "fr-FR"}, checker),
              QStringList({"kot", "cot", "kto", "kat", "cat", "kit", "kod"}));
    EXPECT_EQ(checker.asked, QStringList({"pl", "en_GB"}))
        << "pl exactly, en the first English one, fr none, repeats dropped";

    // Only Polish is requested here, yet acceptance by en_GB empties the list. English is
    // therefore consulted as well, and one dictionary that knows the word is enough to suppress
    // the guesses.
    checker.accepted = {{"en_GB", {"kto"}}};
    EXPECT_EQ(spellingGuesses("kto", {"pl-PL"}, checker), QStringList());
    checker.languages.clear();
    EXPECT_EQ(spellingGuesses("kto", {"pl-PL"}, checker), QStringList());
}

TEST(SpellingGuessesTest, TheSystemDictionariesCorrectPolishAndEnglish) {
    HunspellSpellChecker checker({"/usr/share/hunspell"});
    // Both dictionaries must be installed in that directory; otherwise the test stops here instead
    // of failing on each word below.
    ASSERT_TRUE(checker.availableLanguages().contains("pl_PL"));
    ASSERT_TRUE(checker.availableLanguages().contains("en_US"));
    EXPECT_TRUE(checker.isCorrect("źdźbło", "pl_PL")) << "through the dictionary's own encoding";
    EXPECT_TRUE(spellingGuesses("kot", {"pl-PL"}, checker).isEmpty());
    EXPECT_TRUE(checker.guesses("żułw", "pl_PL").contains("żółw"));
    EXPECT_TRUE(checker.guesses("recieve", "en_US").contains("receive"));
    const QStringList both = spellingGuesses("recieve", {"pl-PL", "en-US"}, checker);
    EXPECT_TRUE(both.contains("receive")) << both.join(", ").toStdString();
    EXPECT_FALSE(checker.isCorrect("日本", "pl_PL")) << "a word outside the alphabet";
}

TEST(WordDefinitionsTest, WordNetDefinesEnglishWordsOnly) {
    WordNetDefinitions wordnet(QStandardPaths::findExecutable("wn"));
    ASSERT_TRUE(wordnet.available());
    const auto dog = wordnet.define("dog");
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(dog);
    EXPECT_TRUE(dog->contains("domestic dog"));
    EXPECT_EQ(wordnet.define("kot"), std::nullopt);
    // A leading hyphen gives the word the form of a command line option for wn, so it must yield
    // no definition.
    EXPECT_EQ(wordnet.define("-over"), std::nullopt);
    EXPECT_FALSE(WordNetDefinitions("").available());
}

TEST(DictionaryPanelTest, TheFirstWordOfASelectionAndALocalLookUpAddress) {
    // Inner hyphens belong to the word, while surrounding punctuation is skipped and digits alone
    // make no word.
    const struct {
        const char* text;
        const char* word;
    } cases[] = {
        {"samo-chód, szybko", "samo-chód"}, {"2024", ""}, {"  (źdźbło)", "źdźbło"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(DictionaryPanelModel::firstWord(QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.word));
    const QUrl url = DictionaryPanelModel::dictUrl("źdźbło/x?y#z");
    EXPECT_EQ(url.host(), "localhost") << "never a host named by the text";
    // The question mark and the hash are escaped as %3F and %23, so they stay in the path instead
    // of starting a query or a fragment. The slash is kept as it is.
    EXPECT_EQ(url.toString(QUrl::FullyEncoded),
              "dict://localhost/d:%C5%BAd%C5%BAb%C5%82o/x%3Fy%23z:*");
}

TEST(DictionaryPanelTest, LooksUpTheWordAndCopiesAGuess) {
    // Declared before the model so that it is destroyed after it; the tests below keep the same
    // order.
    FakePlatform platform;
    DictionaryPanelModel dictionary;
    dictionary.setWord("recieve");
    dictionary.waitForLookups();
    EXPECT_TRUE(dictionary.checked());
    EXPECT_TRUE(dictionary.guesses().contains("receive"));
    // Copying a guess also makes it the current word, which starts another look-up. That is why
    // checked() turns false until the second wait.
    dictionary.copyGuess("receive");
    ASSERT_NE(platform.pasteboard.current(), nullptr);
    EXPECT_EQ(platform.pasteboard.current()->text(), "receive");
    EXPECT_EQ(dictionary.word(), "receive");
    EXPECT_FALSE(dictionary.checked()) << "the new word is being looked up";
    dictionary.waitForLookups();
    EXPECT_TRUE(dictionary.guesses().isEmpty());
    EXPECT_TRUE(dictionary.definition().contains("receive"))
        << dictionary.definition().toStdString();
    EXPECT_LE(dictionary.definition().size(), 600);
}

TEST(DictionaryPanelTest, SaysWhetherAnyDictionaryAnsweredTheLookUp) {
    FakePlatform platform;
    // The fake knows only "kot", so "pies" completes its look-up without a definition. This
    // separates a finished look-up from an available source: checked() is true while
    // definitionsAvailable() is still false.
    auto* definitions =
        new FakeWordDefinitions(false, QHash<QString, QString>{{"kot", "cat; tomcat"}});
    Platform::install<WordDefinitions>(std::unique_ptr<WordDefinitions>(definitions));
    DictionaryPanelModel dictionary;
    dictionary.setWord("pies");
    dictionary.waitForLookups();
    EXPECT_TRUE(dictionary.checked());
    EXPECT_EQ(dictionary.definition(), "");
    EXPECT_FALSE(dictionary.definitionsAvailable()) << "no server greeted, no WordNet";
    dictionary.setWord("kot");
    dictionary.waitForLookups();
    EXPECT_EQ(dictionary.definition(), "cat; tomcat");
    EXPECT_TRUE(dictionary.definitionsAvailable()) << "a source that answers is there";
}

// Definitions that hold the first look-up until the test lets it go.
class HeldDefinitions : public WordDefinitions {
public:
    bool available() const override { return true; }
    // Runs on another thread than the test, which goes on typing while the first call is blocked
    // here.
    std::optional<QString> define(const QString& word) override {
        bool first = false;
        {
            QMutexLocker lock(&mutex);
            asked.append(word);
            // Decided under the lock, together with the append, so exactly one call can see itself
            // as the first.
            first = asked.size() == 1;
        }
        entered.release();
        // Waits after the inner scope has released the mutex, so a blocked call does not hold the
        // list locked.
        if (first) letGo.acquire();
        return word + " (def)";
    }
    QSemaphore entered;
    QSemaphore letGo;
    QMutex mutex;
    QStringList asked;
};

TEST(DictionaryPanelTest, WordsTypedOverWhileWaitingAreNotLookedUp) {
    FakePlatform platform;
    // The platform takes ownership through the unique_ptr; the raw pointer is kept to reach the
    // semaphores and the list.
    auto* held = new HeldDefinitions;
    Platform::install<WordDefinitions>(std::unique_ptr<WordDefinitions>(held));
    DictionaryPanelModel dictionary;
    dictionary.setWord("k");
    held->entered.acquire();  // the first look-up is under way
    dictionary.setWord("ko");
    dictionary.setWord("kot");
    // Must come before waitForLookups, since the first look-up cannot finish without it. By now
    // "kot" has replaced "ko", so only "kot" follows "k".
    held->letGo.release();
    dictionary.waitForLookups();
    EXPECT_EQ(held->asked, QStringList({"k", "kot"}));
    EXPECT_EQ(dictionary.definition(), "kot (def)");
}

TEST(WriterAIPanelTest, TheSelectionGoesToTheAssistantAndTheNotchFollows) {
    FakePlatform platform;
    NotchState state{NotchState::Geometry{QSizeF(185, 32), true}};
    WriterAIPanelModel ai;
    EXPECT_EQ(ai.status(), "Nic nie jest zaznaczone");
    EXPECT_EQ(WriterAIPanelModel::actions().at(1).toMap().value("title"), "Streść");

    // Empty text must leave the current tab alone.
    WriterAIPanelModel::sendToAssistant("", AssistantModel::Action::Summarize, &state);
    EXPECT_NE(state.tab(), NotchTab::Tab::Ai) << "nothing to hand over";

    platform.selectedText.selection = "jeden dwa trzy";
    ai.run(int(AssistantModel::Action::Summarize), &state);
    // The selection is read asynchronously, so status, tab and assistant text are checked only
    // after the pending reads have ended.
    WritersBridge::shared().waitForReads();
    EXPECT_EQ(ai.status(), "Zaznaczenie: 3 słowa");
    EXPECT_EQ(state.tab(), NotchTab::Tab::Ai);
    EXPECT_EQ(AssistantModel::shared().text(), "jeden dwa trzy");
}

}  // namespace
