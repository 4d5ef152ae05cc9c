#include <gtest/gtest.h>

#include <QJSEngine>

#include "companions/browser/BrowserScripts.h"
#include "support/QtPrinters.h"

namespace {

using BrowserScripts::VideoState;

// Runs a page function in a page whose only element is `video` (a
// JavaScript object literal, or "null" for a page without a video).
QString runWithVideo(const char* function, const QString& video) {
    QJSEngine engine;
    engine.evaluate("var video = " + video +
                    ";var document = {querySelector: function (s) {"
                    "return s === 'video' ? video : null; }};");
    const QJSValue value = engine.evaluate(QString("(%1)()").arg(function));
    EXPECT_FALSE(value.isError()) << value.toString().toStdString();
    return value.toString();
}

TEST(BrowserScriptsTest, TheVideoFunctionsReadThePagesVideoElement) {
    const QString playing = "{currentTime: 83.75, duration: 600, playbackRate: 1.5}";
    EXPECT_EQ(BrowserScripts::videoState(runWithVideo(BrowserScripts::videoStateFunction, playing)),
              (VideoState{83.75, 600, 1.5}));
    EXPECT_EQ(
        BrowserScripts::videoMoment(runWithVideo(BrowserScripts::videoMomentFunction, playing)),
        83);
    // No video element: an empty answer, which reads as no video.
    EXPECT_EQ(runWithVideo(BrowserScripts::videoStateFunction, "null"), "");
    EXPECT_EQ(runWithVideo(BrowserScripts::videoMomentFunction, "null"), "");
    // Before its metadata a video has no length yet.
    EXPECT_EQ(BrowserScripts::videoState(
                  runWithVideo(BrowserScripts::videoStateFunction,
                               "{currentTime: 0, duration: NaN, playbackRate: 1}")),
              std::nullopt);
}

TEST(BrowserScriptsTest, AnswersThatAreNotNumbersReadAsNone) {
    for (const char* answer : {"", "1;2", "1;2;3;4", "1;x;3", "1;Infinity;1", "1,5;2;3"})
        EXPECT_EQ(BrowserScripts::videoState(answer), std::nullopt) << answer;
    for (const char* answer : {"", "-1", "1.5", "12s"})
        EXPECT_EQ(BrowserScripts::videoMoment(answer), std::nullopt) << answer;
    EXPECT_EQ(BrowserScripts::videoMoment("0"), 0);
}

}  // namespace
