/*
 * Checks both halves of asking a page about its video. The page functions run in a real QJSEngine
 * against a stub document, and the strings they return go through the parsers videoState and
 * videoMoment. The first test joins the two halves; the second hands the parsers literal answers,
 * so odd input needs no script engine.
 */
#include <gtest/gtest.h>

#include <QJSEngine>

#include "companions/browser/BrowserScripts.h"
#include "support/QtPrinters.h"

namespace {

using BrowserScripts::VideoState;

// Runs a page function in a page whose only element is `video` (a
// JavaScript object literal, or "null" for a page without a video).
QString runWithVideo(const char* function, const QString& video) {
    // A fresh engine per call keeps one page's globals out of the next.
    QJSEngine engine;
    engine.evaluate("var video = " + video +
                    ";var document = {querySelector: function (s) {"
                    "return s === 'video' ? video : null; }};");
    // The parentheses turn the function's source into an expression that can be called at once. A
    // script exception comes back as an error value, so it has to be checked for before the text
    // is used.
    const QJSValue value = engine.evaluate(QString("(%1)()").arg(function));
    EXPECT_FALSE(value.isError()) << value.toString().toStdString();
    return value.toString();
}

TEST(BrowserScriptsTest, TheVideoFunctionsReadThePagesVideoElement) {
    const QString playing = "{currentTime: 83.75, duration: 600, playbackRate: 1.5}";
    EXPECT_EQ(BrowserScripts::videoState(runWithVideo(BrowserScripts::videoStateFunction, playing)),
              (VideoState{83.75, 600, 1.5}));
    // The moment is in whole seconds with the fraction dropped: 83.75 gives 83, where rounding
    // would give 84.
    EXPECT_EQ(
        BrowserScripts::videoMoment(runWithVideo(BrowserScripts::videoMomentFunction, playing)),
        83);
    // No video element: an empty answer, which reads as no video.
    EXPECT_EQ(runWithVideo(BrowserScripts::videoStateFunction, "null"), "");
    EXPECT_EQ(runWithVideo(BrowserScripts::videoMomentFunction, "null"), "");
    // Before its metadata a video has no length yet: the length reads 0.
    EXPECT_EQ(BrowserScripts::videoState(
                  runWithVideo(BrowserScripts::videoStateFunction,
                               "{currentTime: 0, duration: NaN, playbackRate: 1}")),
              (VideoState{0, 0, 1}));
}

TEST(BrowserScriptsTest, VideoAnswersAreReadAsTheirNumbers) {
    // Parts that are not numbers are skipped, and exactly three numbers must remain: "1;x;2;3"
    // leaves 1, 2, 3, while "1,5;2;3" leaves only 2 and 3 and is refused. NaN and Infinity still
    // hold their place, as a length of 0.
    const struct {
        const char* answer;
        std::optional<VideoState> state;
    } states[] = {
        {"83.4;212;1", VideoState{83.4, 212, 1}},
        {"3725.9;7200;1.25", VideoState{3725.9, 7200, 1.25}},
        {"10;NaN;1", VideoState{10, 0, 1}},
        {"10;Infinity;1", VideoState{10, 0, 1}},
        {"10;20", std::nullopt},
        {"", std::nullopt},
        {"1;2;3;4", std::nullopt},
        {"1;x;2;3", VideoState{1, 2, 3}},
        {"1;;2;3", VideoState{1, 2, 3}},
        {"1,5;2;3", std::nullopt},
    };
    for (const auto& c : states)
        EXPECT_EQ(BrowserScripts::videoState(c.answer), c.state) << c.answer;
    // The whole answer must be one integer, with an optional sign. The last row has twenty digits,
    // more than a qint64 holds, and must give nothing rather than a wrapped number.
    const struct {
        const char* answer;
        std::optional<qint64> second;
    } moments[] = {
        {"83", 83},
        {"0", 0},
        {"+7", 7},
        {"-3", -3},
        {"", std::nullopt},
        {"8.5", std::nullopt},
        {"1e3", std::nullopt},
        {"12s", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : moments)
        EXPECT_EQ(BrowserScripts::videoMoment(c.answer), c.second) << c.answer;
}

}  // namespace
