#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPainter>
#include <QQuickView>
#include <QRasterWindow>
#include <QTest>
#include <memory>
#include <optional>
#include <string>

#include "companions/editors/SafeZoneOverlay.h"
#include "fakes/FakePlatform.h"
#include "platform/PanelWindowing.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/ServiceRegistry.h"
#include "platform/linux/X11Connection.h"
#include "support/FocusHolder.h"
#include "support/WaitFor.h"
#include "support/WindowManager.h"
#include "support/XTestPointer.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// Where the user clicks to start editing, as on the notch: a tool window of
// the program, above the others, that never takes the keyboard and is shown
// before the overlay.
class ClickPad : public QRasterWindow {
public:
    ClickPad() {
        setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                 Qt::WindowDoesNotAcceptFocus);
        setGeometry(800, 0, 200, 60);
    }
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(QPoint(), size()), Qt::darkGray);
    }
};

bool hasServerFocus(WId window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(X11Connection::shared()->display(), &focus, &revert);
    return focus == window;
}

// Shown by the window manager, not withdrawn or hidden as a minimised window.
bool isViewable(WId window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(X11Connection::shared()->display(), window, &attributes) &&
           attributes.map_state == IsViewable;
}

// The overlay's real window under a real window manager, while another
// application's window has the keyboard. The rest of the platform is faked;
// the fake workspace hears whom the keyboard goes back to, and the test then
// hands it there as the real one does.
class SafeZoneOverlayX11Test : public ::testing::TestWithParam<WindowManager::Kind> {
protected:
    void SetUp() override {
        windowManager = std::make_unique<WindowManager>(GetParam());
        ASSERT_TRUE(windowManager->started);
        editor.emplace(100);
        ASSERT_NE(editor->window, 0u);
        ASSERT_TRUE(editor->activate());
        platform.workspace.activate(kEditor);
        Platform::install<PanelWindowing>(PanelWindowing::createDefault());
        Platform::install<Screens>(Screens::createDefault());
        pad.create();
        Platform::get<PanelWindowing>().makeFloatingPanel(&pad);
        Platform::get<PanelWindowing>().setInputRegion(&pad, QRect(QPoint(), pad.size()));
        pad.show();
        ASSERT_TRUE(waitFor([&] { return pad.isExposed(); }));
    }
    // The windows go before the window manager.
    void TearDown() override {
        ServiceRegistry::reset();
        pad.hide();
        editor.reset();
    }

    SafeZoneOverlay& overlay() { return SafeZoneOverlay::shared(); }

    // The user clicks to edit the frame, types into the overlay and leaves
    // the editing with Escape; the keyboard goes back to the editor.
    void editAndLeaveByEscape() {
        const QString typed = editor->typed();
        const int before = pad.presses;
        clickAt(pad.geometry().center());
        ASSERT_TRUE(waitFor([&] { return pad.presses > before; }));
        overlay().setVisible(true);
        overlay().setEditing(true);
        QQuickView& window = *overlay().window();
        ASSERT_TRUE(waitFor([&] { return hasServerFocus(window.winId()); }));
        // A window manager that refuses it takes the keyboard back in its own time.
        QTest::qWait(300);
        ASSERT_TRUE(hasServerFocus(window.winId()));
        typeText("x");
        pressKey(XK_Escape);
        ASSERT_TRUE(waitFor([&] { return !overlay().isEditing(); }));
        EXPECT_EQ(editor->typed(), typed) << "the keys went to the overlay";
        ASSERT_EQ(platform.workspace.activatedPids.value(0), kEditor.pid);
        platform.workspace.activatedPids.clear();
        ASSERT_TRUE(editor->activate());
        typeText("1");
        EXPECT_TRUE(waitFor([&] { return editor->typed() == typed + "1"; }))
            << qPrintable(editor->typed());
    }

    const RunningApplication kEditor{"Kdenlive", "org.kde.kdenlive", 31};
    FakePlatform platform;
    std::unique_ptr<WindowManager> windowManager;
    std::optional<FocusHolder> editor;
    ClickPad pad;
};

// The guides stay over the editor while it is active, before, after and
// between editings, and every editing gets the keys until Escape.
TEST_P(SafeZoneOverlayX11Test, StaysShownAndTakesTheKeysForEachEditing) {
    overlay().setVisible(true);
    const WId window = overlay().window()->winId();
    ASSERT_TRUE(waitFor([&] { return isViewable(window); }));
    // A window manager hides its helper windows a while after another
    // program became active.
    QTest::qWait(500);
    EXPECT_TRUE(isViewable(window));
    EXPECT_TRUE(editor->hasKeyboard());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        editAndLeaveByEscape();
        if (HasFatalFailure()) return;
        QTest::qWait(500);
        EXPECT_TRUE(isViewable(window));
        EXPECT_TRUE(editor->hasKeyboard());
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, SafeZoneOverlayX11Test,
                         ::testing::Values(WindowManager::Openbox, WindowManager::KWin),
                         [](const auto& info) {
                             return std::string(info.param == WindowManager::KWin ? "UnderKWin"
                                                                                  : "UnderOpenbox");
                         });

}  // namespace
