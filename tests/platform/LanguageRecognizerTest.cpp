/*
 * Checks that the language detector names the language of sentences and short phrases, gives
 * nothing when it cannot tell, and that its raw codes are turned into the language codes used by
 * callers.
 */
#include <gtest/gtest.h>

#include "platform/linux/CldLanguageRecognizer.h"

namespace {

TEST(LanguageRecognizerTest, TellsLanguagesApartDownToAShortPhrase) {
    CldLanguageRecognizer recognizer;
    // An empty optional is the expected answer where no language can be named, so a wrong guess
    // for "xyz" fails just as a wrong language does.
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"The weather will be sunny tomorrow, so we are going to the beach with the children.",
         "en"},
        {"Jutro będzie słonecznie, więc jedziemy z dziećmi nad morze i zostaniemy tam do wieczora.",
         "pl"},
        {"Morgen wird es sonnig, deshalb fahren wir mit den Kindern an den Strand und bleiben "
         "dort.",
         "de"},
        // Prose that n-gram fingerprints of many dialects read as Scots.
        {"The team met on Thursday to plan the next release. They agreed to ship the calendar "
         "work first and to leave the browser companion for January.",
         "en"},
        // Selections for a quick translation are often a few words.
        {"Good morning, world", "en"},
        {"Dzień dobry wszystkim", "pl"},
        {"早安，世界，你好嗎", "zh-Hant"},
        // Too little to tell.
        {"xyz", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, language] : cases)
        EXPECT_EQ(recognizer.dominantLanguage(QString::fromUtf8(text)), language) << text;
}

TEST(LanguageRecognizerTest, DetectorCodesBecomeLanguageCodes) {
    // A bare "zh" becomes Simplified Chinese, while an explicit "zh-Hant" is kept. Both "un" and
    // an empty code mean no language at all.
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"en", "en"},           {"pl", "pl"},         {"zh", "zh-Hans"},
        {"zh-Hant", "zh-Hant"}, {"un", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [code, language] : cases)
        EXPECT_EQ(CldLanguageRecognizer::languageCode(code), language) << code;
}

}  // namespace
