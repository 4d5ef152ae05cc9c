#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDir>
#include <QTest>

#include "platform/linux/PortalScreenCapture.h"
#include "support/FakeScreenshotPortal.h"
#include "support/QtPrinters.h"

namespace {

QVariant portalColor(double red, double green, double blue) {
    QDBusArgument color;
    color.beginStructure();
    color << red << green << blue;
    color.endStructure();
    return QVariant::fromValue(color);
}

class PortalScreenCaptureTest : public ::testing::Test {
protected:
    // What the capture answers, once it has answered.
    AreaCapture answer() {
        bool answered = false;
        AreaCapture answer;
        capture.captureArea(&context, [&](AreaCapture area) {
            answered = true;
            answer = area;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
        return answer;
    }
    std::optional<QString> captureArea() { return answer().file; }

    QObject context;
    PortalScreenCapture capture{QDBusConnection::sessionBus(), QDir::tempPath()};
};

TEST_F(PortalScreenCaptureTest, AreaScreenshotAnswersWithTheSavedFile) {
    FakeScreenshotPortal portal;
    portal.results = {{"uri", "file:///home/ola/Obrazy/Zrzut%20ekranu.png"}};
    EXPECT_EQ(captureArea(), std::optional<QString>("/home/ola/Obrazy/Zrzut ekranu.png"));
    EXPECT_EQ(portal.method, "Screenshot");
    EXPECT_TRUE(portal.options.value("interactive").toBool());
}

// The user's cancel says nothing; neither does an answer without a file.
TEST_F(PortalScreenCaptureTest, CancelledOrUnusableAnswersAreNone) {
    FakeScreenshotPortal portal;
    const struct {
        uint code;
        QVariantMap results;
    } cases[] = {{1, {}}, {0, {{"uri", "https://example.invalid/a.png"}}}, {0, {}}};
    for (const auto& c : cases) {
        portal.code = c.code;
        portal.results = c.results;
        const AreaCapture area = answer();
        EXPECT_EQ(area.file, std::nullopt) << c.code;
        EXPECT_EQ(area.unavailable, "") << c.code;
    }
}

constexpr char kNoGrab[] =
    "Brak portalu zrzutów ekranu i serwera X, w którym można zaznaczyć obszar";

TEST_F(PortalScreenCaptureTest, WithoutAPortalOrAnXServerTheAreaCaptureSaysWhy) {
    const AreaCapture area = answer();
    EXPECT_EQ(area.file, std::nullopt);
    EXPECT_EQ(area.unavailable, kNoGrab);
}

// A portal that cannot take screenshots leaves the capture to our own grab,
// which here, without an X server, says why there is none.
TEST_F(PortalScreenCaptureTest, APortalThatCannotCaptureLeavesItToTheGrab) {
    {
        SCOPED_TRACE("a request the portal ends as failed");
        FakeScreenshotPortal portal;
        portal.code = 2;
        EXPECT_EQ(answer().unavailable, kNoGrab);
        EXPECT_EQ(portal.method, "Screenshot");
    }
    {
        SCOPED_TRACE("a portal without the screenshot interface");
        FakePortalWithoutScreenshot portal;
        EXPECT_EQ(answer().unavailable, kNoGrab);
    }
}

TEST_F(PortalScreenCaptureTest, PickedColourIsReadFromItsComponents) {
    FakeScreenshotPortal portal;
    const struct {
        QVariant color;
        std::optional<QColor> picked;
    } cases[] = {{portalColor(1, 0, 0), QColor(255, 0, 0)},
                 {portalColor(0, 0.5, 1), QColor::fromRgbF(0, 0.5f, 1)},
                 {portalColor(1.5, 0, 0), std::nullopt},
                 {QVariant("red"), std::nullopt}};
    for (const auto& c : cases) {
        portal.results = {{"color", c.color}};
        std::optional<std::optional<QColor>> answer;
        capture.pickColor(&context, [&](std::optional<QColor> color) { answer = color; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
        EXPECT_EQ(*answer, c.picked);
        EXPECT_EQ(portal.method, "PickColor");
    }
}

TEST_F(PortalScreenCaptureTest, NoAnswerAfterTheAskerIsGone) {
    FakeScreenshotPortal portal;
    portal.results = {{"uri", "file:///tmp/a.png"}};
    bool answered = false;
    {
        QObject gone;
        capture.captureArea(&gone, [&](AreaCapture) { answered = true; });
    }
    // The answer to a later request arrives after the first one's.
    EXPECT_EQ(captureArea(), "/tmp/a.png");
    EXPECT_FALSE(answered);
}

}  // namespace
