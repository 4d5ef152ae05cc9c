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
    };
    for (const auto& [text, language] : cases)
        EXPECT_EQ(recognizer.dominantLanguage(QString::fromUtf8(text)), QString(language)) << text;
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
