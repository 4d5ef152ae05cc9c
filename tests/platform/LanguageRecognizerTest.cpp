#include <gtest/gtest.h>

#include "platform/linux/TextcatLanguageRecognizer.h"

namespace {

TEST(LanguageRecognizerTest, TellsCommonLanguagesApart) {
    TextcatLanguageRecognizer recognizer;
    const std::pair<const char*, const char*> cases[] = {
        {"The weather will be sunny tomorrow, so we are going to the beach with the children.",
         "en"},
        {"Jutro będzie słonecznie, więc jedziemy z dziećmi nad morze i zostaniemy tam do wieczora.",
         "pl"},
        {"Morgen wird es sonnig, deshalb fahren wir mit den Kindern an den Strand und bleiben "
         "dort.",
         "de"},
        // The whole library reads this as Scots first.
        {"The team met on Thursday to plan the next release. They agreed to ship the calendar "
         "work first and to leave the browser companion for January.",
         "en"},
    };
    for (const auto& [text, language] : cases)
        EXPECT_EQ(recognizer.dominantLanguage(QString::fromUtf8(text)), QString(language)) << text;
}

TEST(LanguageRecognizerTest, KeepsOnlyTheFingerprintsOfLanguagesItTellsApart) {
    const QByteArray list =
        "# comment en.lm en--utf8\n"
        "en.lm       en--utf8\n"
        "sco.lm      sco--utf8\n"
        "zh-TW.lm    zh-TW-utf8\n"
        "emk.lm      emk-Latn-utf8\n"
        "\n";
    EXPECT_EQ(TextcatLanguageRecognizer::knownFingerprints(list),
              "en.lm       en--utf8\nzh-TW.lm    zh-TW-utf8\n");
}

TEST(LanguageRecognizerTest, EmptyTextTellsNothing) {
    TextcatLanguageRecognizer recognizer;
    EXPECT_EQ(recognizer.dominantLanguage(""), std::nullopt);
}

TEST(LanguageRecognizerTest, FirstGuessBecomesALanguageCode) {
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"[en--utf8]", "en"},        {"[pl--utf8][cs--utf8]", "pl"}, {"[zh-CN-utf8]", "zh-Hans"},
        {"[zh-TW-utf8]", "zh-Hant"}, {"SHORT", std::nullopt},        {"UNKNOWN", std::nullopt},
        {"[]", std::nullopt},
    };
    for (const auto& [guess, code] : cases)
        EXPECT_EQ(TextcatLanguageRecognizer::codeOfGuess(guess), code) << guess;
}

}  // namespace
