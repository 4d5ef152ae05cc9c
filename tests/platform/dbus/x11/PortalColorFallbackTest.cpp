#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDir>
#include <QTest>
#include <functional>
#include <memory>

#include "platform/linux/PortalScreenCapture.h"
#include "support/FakeScreenshotPortal.h"
#include "support/QtPrinters.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

// A square of one colour shown by another client, which also clicks.
class PortalColorFallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_display = XOpenDisplay(nullptr);
        ASSERT_NE(m_display, nullptr);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = 0xC0FFEE;
        m_square = XCreateWindow(m_display, DefaultRootWindow(m_display), 10, 10, 60, 60, 0,
                                 CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(m_display, m_square);
        XSync(m_display, False);
    }
    void TearDown() override {
        if (!m_display) return;
        XDestroyWindow(m_display, m_square);
        XCloseDisplay(m_display);
    }

    // The answer to a pick, clicking on the square until it comes.
    std::optional<QColor> pickByClick() {
        PortalScreenCapture capture{QDBusConnection::sessionBus(), QDir::tempPath()};
        QObject context;
        std::optional<std::optional<QColor>> answer;
        capture.pickColor(&context, [&](std::optional<QColor> color) { answer = color; });
        // The pointer is taken once the bus has said the portal cannot pick.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (answer) return true;
                XTestFakeMotionEvent(m_display, -1, 40, 40, CurrentTime);
                XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
                XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
                XSync(m_display, False);
                return false;
            },
            10000));
        return answer.value_or(std::nullopt);
    }

    Display* m_display = nullptr;
    Window m_square = 0;
};

TEST_F(PortalColorFallbackTest, WithoutAPortalTheClickedPixelIsTheColour) {
    EXPECT_EQ(pickByClick(), QColor(0xC0, 0xFF, 0xEE));
}

// A portal that cannot pick leaves it to the click; the user's cancel in the
// portal's picker stays a cancel.
TEST_F(PortalColorFallbackTest, APortalThatCannotPickLeavesItToTheClick) {
    const auto answering = [](uint code, uint version = 2) {
        return [code, version]() -> std::unique_ptr<QObject> {
            auto portal = std::make_unique<FakeScreenshotPortal>();
            portal->code = code;
            portal->version = version;
            return portal;
        };
    };
    const struct {
        const char* name;
        std::function<std::unique_ptr<QObject>()> portal;
        std::optional<QColor> picked;
    } cases[] = {
        {"a request the portal ends as failed", answering(2), QColor(0xC0, 0xFF, 0xEE)},
        {"a portal without the screenshot interface",
         [] { return std::make_unique<FakePortalWithoutScreenshot>(); }, QColor(0xC0, 0xFF, 0xEE)},
        {"a portal older than its picker", answering(0, 1), QColor(0xC0, 0xFF, 0xEE)},
        {"cancelled by the user", answering(1), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto portal = c.portal();
        EXPECT_EQ(pickByClick(), c.picked) << c.name;
    }
}

}  // namespace
