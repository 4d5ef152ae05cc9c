#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QRasterWindow>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <functional>
#include <string>
#include <tuple>

#include "app/AboutWindow.h"
#include "core/Settings.h"
#include "core/ViewEngine.h"
#include "notch/NotchPanel.h"
#include "notch/NotchWindowController.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/UserDefaults.h"
#include "platform/linux/X11Connection.h"
#include "settings/CustomReminderWindow.h"
#include "settings/WhatsNew.h"
#include "support/ChildProcesses.h"
#include "support/WaitFor.h"
#include "support/WindowManager.h"
#include "support/WindowShape.h"
#include "support/WindowStacking.h"
#include "support/XTestPointer.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Counts the presses that reach a window.
class PressCounter : public QObject {
public:
    explicit PressCounter(QWindow* window) { window->installEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) ++presses;
        return false;
    }
};

bool compositorRuns() {
    X11Connection* x = X11Connection::shared();
    return XGetSelectionOwner(x->display(), x->atom("_NET_WM_CM_S0")) != 0;
}

// A compositing manager that runs for as long as it lives: it counts as
// started once it holds the compositor selection, and as ended once the
// server has let go of it, so each step sees the state it expects.
class Compositor {
public:
    Compositor() {
        m_process.start("xcompmgr", QStringList());
        started = m_process.waitForStarted() && waitFor(compositorRuns);
    }
    ~Compositor() { stop(); }
    bool stop() {
        ChildProcesses::end(m_process);
        return waitFor([] { return !compositorRuns(); });
    }
    bool started = false;

private:
    QProcess m_process;
};

TEST(NotchPanelX11Test, StandsAboveWindowsAndTakesClicksOnlyInItsMouseArea) {
    ASSERT_NE(X11Connection::shared(), nullptr);
    const ScreenInfo screen = Platform::get<Screens>().screens().first();
    const QRect frame = screen.frame.toRect();

    QWindow below;
    below.setGeometry(frame.left(), frame.top(), frame.width(), 400);
    below.show();
    PressCounter belowPresses(&below);
    ASSERT_TRUE(waitFor([&] { return below.isExposed(); }));

    // Under a compositor the whole panel is drawn, so its mouse area is
    // not cut to the notch's outline.
    Compositor compositor;
    ASSERT_TRUE(compositor.started);
    NotchPanel panel(screen);
    ASSERT_FALSE(panel.outline());
    const double midX = screen.frame.center().x();
    panel.place(QRectF(midX - 642, frame.top(), 1284, 360));
    panel.setMouseArea(QRectF(midX - 100, frame.top(), 200, 40));
    panel.show();
    PressCounter panelPresses(&panel);
    ASSERT_TRUE(waitFor([&] { return panel.isExposed(); }));

    // Above the ordinary window, on every desktop, out of the task lists.
    EXPECT_TRUE(WindowStacking::isAbove(panel.winId(), below.winId()));
    X11Connection* x = X11Connection::shared();
    const auto states = x->cardinalProperty(panel.winId(), x->atom("_NET_WM_STATE"));
    for (const char* state : {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STICKY",
                              "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
        EXPECT_NE(std::find(states.begin(), states.end(), x->atom(state)), states.end()) << state;

    // Outside the mouse area the click goes through to the window below.
    clickAt(QPoint(int(midX) - 400, frame.top() + 20));
    ASSERT_TRUE(waitFor([&] { return belowPresses.presses == 1; }));
    EXPECT_EQ(panelPresses.presses, 0);

    // Inside it the panel takes the click.
    clickAt(QPoint(int(midX), frame.top() + 20));
    ASSERT_TRUE(waitFor([&] { return panelPresses.presses == 1; }));
    EXPECT_EQ(belowPresses.presses, 1);

    // The area follows the notch: once it is empty, every click goes through.
    panel.setMouseArea(QRectF());
    clickAt(QPoint(int(midX), frame.top() + 20));
    ASSERT_TRUE(waitFor([&] { return belowPresses.presses == 2; }));
    EXPECT_EQ(panelPresses.presses, 1);
}

// A reparenting window manager reads the input shape when it frames the
// window; a panel that has taken no click from its first showing (the safe-zone
// overlay) must not leave the frame taking them.
TEST(NotchPanelX11Test, APanelShownWithoutAMouseAreaLetsEveryClickThrough) {
    const ScreenInfo screen = Platform::get<Screens>().screens().first();
    const QRect frame = screen.frame.toRect();
    QWindow below;
    below.setGeometry(frame.left(), frame.top(), frame.width(), 400);
    below.show();
    PressCounter belowPresses(&below);
    ASSERT_TRUE(waitFor([&] { return below.isExposed(); }));

    Compositor compositor;
    ASSERT_TRUE(compositor.started);
    NotchPanel panel(screen);
    const double midX = screen.frame.center().x();
    panel.place(QRectF(midX - 642, frame.top(), 1284, 360));
    panel.show();
    PressCounter panelPresses(&panel);
    ASSERT_TRUE(waitFor([&] { return panel.isExposed(); }));

    clickAt(QPoint(int(midX), frame.top() + 20));
    ASSERT_TRUE(waitFor([&] { return belowPresses.presses == 1; }));
    EXPECT_EQ(panelPresses.presses, 0);
}

// A window of one colour.
class ColourWindow : public QRasterWindow {
public:
    explicit ColourWindow(QColor colour) : m_colour(colour) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(QPoint(), size()), m_colour);
    }

private:
    QColor m_colour;
};

// The colour on screen at a global point, as the X server shows it.
QRgb pixelAt(QPoint point) {
    X11Connection* x = X11Connection::shared();
    XImage* image =
        XGetImage(x->display(), x->root(), point.x(), point.y(), 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const QRgb rgb = QRgb(XGetPixel(image, 0, 0)) & 0xffffffu;
    XDestroyImage(image);
    return rgb;
}

// Without a compositing manager the panel's transparent parts would cover
// the desktop in black: only the notch may show. A compositor that starts
// or ends while Brimlet runs is followed.
TEST(NotchPanelX11Test, OnlyTheNotchCoversTheDesktopWithOrWithoutACompositor) {
    Platform::install(std::make_unique<UserDefaults>(QString()));
    Settings::openOnHover.set(false);  // the clicks below must not open it
    const ScreenInfo screen = Platform::get<Screens>().screens().first();
    const QRect frame = screen.frame.toRect();
    ColourWindow below(Qt::red);
    below.setGeometry(frame.left(), frame.top(), frame.width(), 400);
    below.show();
    ASSERT_TRUE(waitFor([&] { return below.isExposed(); }));

    NotchWindowController controller(screen);
    NotchPanel& panel = *controller.panel();
    ASSERT_TRUE(waitFor([&] { return panel.isExposed(); }));
    const QSizeF notch = controller.currentSize();
    const int midX = frame.center().x();
    const QPoint beside(midX + int(notch.width() / 2) + 30, frame.top() + 4);
    const QPoint inside(midX, frame.top() + 4);
    const QRgb red = qRgb(255, 0, 0) & 0xffffffu;

    ASSERT_TRUE(panel.outline());
    EXPECT_EQ(boundingShape(panel), *panel.outline());
    EXPECT_TRUE(waitFor([&] { return pixelAt(beside) == red; })) << std::hex << pixelAt(beside);
    EXPECT_TRUE(waitFor([&] { return pixelAt(inside) == 0; })) << std::hex << pixelAt(inside);

    // The hover margin below the notch is not drawn, yet it takes the click;
    // beside the mouse area the click reaches the window below. X delivers
    // the presses in order, so the second one shows where the first went.
    PressCounter belowPresses(&below);
    ASSERT_TRUE(waitFor([&] { return !panel.mouseArea().isEmpty(); }));
    const QPoint margin(midX, frame.top() + int(notch.height()) + 2);
    ASSERT_TRUE(panel.mouseArea().contains(margin));
    ASSERT_FALSE(panel.outline()->contains(margin - panel.position()));
    clickAt(margin);
    clickAt(beside);
    ASSERT_TRUE(waitFor([&] { return belowPresses.presses >= 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(belowPresses.presses, 1);

    auto compositor = std::make_unique<Compositor>();
    ASSERT_TRUE(compositor->started);
    ASSERT_TRUE(waitFor([&] { return !panel.outline(); }));
    EXPECT_EQ(boundingShape(panel), QRegion(QRect(QPoint(), panel.size())));
    EXPECT_TRUE(waitFor([&] { return pixelAt(beside) == red; })) << std::hex << pixelAt(beside);
    EXPECT_TRUE(waitFor([&] { return pixelAt(inside) == 0; })) << std::hex << pixelAt(inside);

    ASSERT_TRUE(compositor->stop());
    ASSERT_TRUE(waitFor([&] { return panel.outline().has_value(); }));
    EXPECT_EQ(boundingShape(panel), *panel.outline());
}

// The rectangles the panel asks the compositor to blur behind, in device
// pixels; none while it asks for no blur.
std::optional<QRegion> blurRequest(const NotchPanel& panel) {
    X11Connection* x = X11Connection::shared();
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(x->display(), panel.winId(), x->atom("_KDE_NET_WM_BLUR_BEHIND_REGION"), 0,
                       1 << 16, False, XA_CARDINAL, &type, &format, &count, &after, &data);
    std::optional<QRegion> region;
    if (type == XA_CARDINAL && format == 32) {
        region = QRegion();
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i + 3 < count; i += 4)
            *region +=
                QRect(int(values[i]), int(values[i + 1]), int(values[i + 2]), int(values[i + 3]));
    }
    if (data) XFree(data);
    return region;
}

// Where the compositor announces a blur behind windows, as KWin's does on
// the root window, the open glass panel asks for it over its outline, and
// stops asking once the blur or the compositor is gone.
TEST(NotchPanelX11Test, TheGlassAsksForABlurOnlyWhereTheCompositorOffersIt) {
    Platform::install(std::make_unique<UserDefaults>(QString()));
    Settings::openOnHover.set(false);
    Settings::glassStyle.set(true);
    X11Connection* x = X11Connection::shared();
    const Atom announce = x->atom("_KDE_NET_WM_BLUR_BEHIND_REGION");
    const auto announced = [&](bool on) {
        if (on) {
            long none = 0;
            XChangeProperty(x->display(), x->root(), announce, XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(&none), 0);
        } else {
            XDeleteProperty(x->display(), x->root(), announce);
        }
        x->flush();
    };
    const auto stopAnnouncing = qScopeGuard([&] { announced(false); });
    auto compositor = std::make_unique<Compositor>();
    ASSERT_TRUE(compositor->started);
    const ScreenInfo screen = Platform::get<Screens>().screens().first();
    NotchWindowController controller(screen);
    NotchPanel& panel = *controller.panel();
    ASSERT_TRUE(waitFor([&] { return panel.isExposed(); }));
    controller.toggle();
    ASSERT_TRUE(waitFor([&] { return controller.isExpanded(); }));

    // xcompmgr blurs nothing: the glass keeps its fill and asks for nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(blurRequest(panel), std::nullopt);

    announced(true);
    const QSizeF open = controller.currentSize();
    const QPoint middle(panel.frame().width() / 2, int(open.height() / 2));
    ASSERT_TRUE(waitFor([&] {
        const auto region = blurRequest(panel);
        return region && region->contains(middle * panel.devicePixelRatio());
    }));
    const QRegion asked = *blurRequest(panel);
    EXPECT_FALSE(asked.contains(QPoint(panel.frame().width() / 2, int(open.height()) + 20)));
    EXPECT_FALSE(asked.contains(QPoint(4, 4)));

    announced(false);
    EXPECT_TRUE(waitFor([&] { return !blurRequest(panel); }));
    announced(true);
    ASSERT_TRUE(waitFor([&] { return blurRequest(panel).has_value(); }));
    ASSERT_TRUE(compositor->stop());
    EXPECT_TRUE(waitFor([&] { return !blurRequest(panel); }));
}

TEST(NotchPanelX11Test, TakesTheKeyboardOnlyWhileATextFieldInItHasTheFocus) {
    const ScreenInfo screen = Platform::get<Screens>().screens().first();
    Compositor compositor;  // the field lies outside the (empty) notch outline
    ASSERT_TRUE(compositor.started);
    NotchPanel panel(screen);
    ASSERT_FALSE(panel.outline());
    panel.place(QRectF(screen.frame.left(), screen.frame.top(), 400, 200));
    panel.setMouseArea(QRectF(screen.frame.left(), screen.frame.top(), 400, 200));
    QQmlComponent field(ViewEngine::shared());
    field.setData(
        "import QtQuick.Controls\nTextField { x: 50; y: 50; width: 200; height: 30; "
        "placeholderText: \"Nowe zadanie\" }",
        QUrl());
    auto* input = qobject_cast<QQuickItem*>(field.create());
    ASSERT_NE(input, nullptr) << field.errorString().toStdString();
    input->setParentItem(panel.rootObject());
    panel.show();
    ASSERT_TRUE(waitFor([&] { return panel.isExposed(); }));
    EXPECT_FALSE(panel.isTypingTarget());

    const QPoint origin = screen.frame.topLeft().toPoint();
    clickAt(origin + QPoint(100, 60));
    ASSERT_TRUE(waitFor([&] { return panel.isTypingTarget(); }));

    QSignalSpy keys(&panel, &NotchPanel::keyPressed);
    Display* display = X11Connection::shared()->display();
    const auto keycode = XKeysymToKeycode(display, XK_a);
    XTestFakeKeyEvent(display, keycode, True, CurrentTime);
    XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    XFlush(display);
    ASSERT_TRUE(waitFor([&] { return keys.count() == 1; }));
    EXPECT_EQ(input->property("text").toString(), "a");

    panel.resignKey();
    EXPECT_TRUE(waitFor([&] { return !panel.isActive(); }));
    EXPECT_FALSE(panel.isTypingTarget());

    // A click into the field asks for the keyboard again.
    clickAt(origin + QPoint(100, 60));
    EXPECT_TRUE(waitFor([&] { return panel.isTypingTarget(); }));

    // Another window of the application takes the keyboard (the release
    // notes, say): a click into the field takes it back, also where the
    // empty field's placeholder lies over it.
    input->setProperty("text", QString());
    QRasterWindow other;
    other.setGeometry(origin.x() + 500, origin.y() + 300, 200, 100);
    other.show();
    ASSERT_TRUE(waitFor([&] { return other.isExposed(); }));
    other.requestActivate();
    ASSERT_TRUE(waitFor([&] { return other.isActive() && !panel.isActive(); }));
    EXPECT_FALSE(panel.isTypingTarget());
    clickAt(origin + QPoint(100, 60));
    EXPECT_TRUE(waitFor([&] { return panel.isTypingTarget(); }));
}

// A titled window of the application, opened as the user opens it.
struct TitledWindow {
    const char* name;
    std::function<QQuickView*()> open;
    // It stands above the notch too.
    bool aboveTheNotch = false;
};

void PrintTo(const TitledWindow& w, std::ostream* out) {
    *out << w.name;
}

class TitledWindowX11Test : public ::testing::TestWithParam<TitledWindow> {};

// The application's own windows take the keyboard and come to the front;
// the notch stays above them, also once the user clicks into one, but for
// the reminder lead's, which floats above the notch.
TEST_P(TitledWindowX11Test, TheNotchStaysAboveIt) {
    WindowManager windowManager;
    ASSERT_TRUE(windowManager.started);
    const ScreenInfo screen = Platform::get<Screens>().screens().first();
    NotchPanel panel(screen);
    const double midX = screen.frame.center().x();
    panel.place(QRectF(midX - 642, screen.frame.top(), 1284, 360));
    panel.show();
    ASSERT_TRUE(waitFor([&] { return panel.isExposed(); }));

    QQuickView* window = GetParam().open();
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitFor([&] { return window->isExposed(); }));
    window->requestActivate();
    ASSERT_TRUE(waitFor([&] { return window->isActive(); }));

    const auto above = [&] {
        return GetParam().aboveTheNotch ? WindowStacking::isAbove(window->winId(), panel.winId())
                                        : WindowStacking::isAbove(panel.winId(), window->winId());
    };
    EXPECT_TRUE(waitFor(above));
    clickAt(window->mapToGlobal(QPoint(window->width() / 2, window->height() / 2)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(waitFor(above));
    window->close();
}

// A small window at its content's size can only be moved and closed: the
// window manager offers no resize or maximise. It is kept above the other
// programs' windows.
class SmallWindowX11Test : public TitledWindowX11Test {};

TEST_P(SmallWindowX11Test, OnlyCloses) {
    WindowManager windowManager;
    ASSERT_TRUE(windowManager.started);
    QQuickView* window = GetParam().open();
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitFor([&] { return window->isExposed(); }));
    X11Connection* x = X11Connection::shared();
    const auto has = [x, window](const char* property, const char* value) {
        const auto values = x->cardinalProperty(window->winId(), x->atom(property));
        return std::find(values.begin(), values.end(), x->atom(value)) != values.end();
    };
    ASSERT_TRUE(waitFor([&] { return has("_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_CLOSE"); }));
    EXPECT_TRUE(has("_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MOVE"));
    for (const char* action :
         {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        EXPECT_FALSE(has("_NET_WM_ALLOWED_ACTIONS", action)) << action;
    EXPECT_TRUE(has("_NET_WM_STATE", "_NET_WM_STATE_ABOVE"));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->size(), window->minimumSize());
    // Dark, as the settings and the notch beside it.
    EXPECT_LT(qGray(window->grabWindow().pixel(4, window->height() - 4)), 60);
    window->close();
}

const TitledWindow kReleaseNotes{"ReleaseNotes", [] {
                                     QCoreApplication::setApplicationVersion("4.2");
                                     WhatsNew::show("4.1");
                                     return WhatsNew::window();
                                 }};
const TitledWindow kAbout{"About", [] {
                              AboutWindow::show();
                              return AboutWindow::window();
                          }};
const TitledWindow kReminderLead{"ReminderLead",
                                 [] {
                                     CustomReminderWindow::openWindow();
                                     return CustomReminderWindow::window();
                                 },
                                 true};

const auto windowName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Windows, TitledWindowX11Test,
                         ::testing::Values(kReleaseNotes, kAbout, kReminderLead), windowName);
INSTANTIATE_TEST_SUITE_P(Windows, SmallWindowX11Test, ::testing::Values(kAbout, kReminderLead),
                         windowName);

// The panel's states that every window manager here keeps.
bool keptAboveAndOutOfTheLists(const QWindow& window) {
    X11Connection* x = X11Connection::shared();
    const auto states = x->cardinalProperty(window.winId(), x->atom("_NET_WM_STATE"));
    for (const char* state :
         {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
        if (std::find(states.begin(), states.end(), x->atom(state)) == states.end()) return false;
    return true;
}

// A pager asks the window manager to keep the panel above no more.
void removeAbove(NotchPanel& panel) {
    X11Connection* x = X11Connection::shared();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = panel.winId();
    event.xclient.message_type = x->atom("_NET_WM_STATE");
    event.xclient.format = 32;
    event.xclient.data.l[0] = 0;  // remove
    event.xclient.data.l[1] = long(x->atom("_NET_WM_STATE_ABOVE"));
    event.xclient.data.l[2] = long(x->atom("_NET_WM_STATE_STAYS_ON_TOP"));
    event.xclient.data.l[3] = 2;  // a pager
    XSendEvent(x->display(), x->root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    x->flush();
}

// What takes the panel's states away.
struct StateDrop {
    const char* name;
    void (*run)(NotchPanel&);
};

void PrintTo(const StateDrop& drop, std::ostream* out) {
    *out << drop.name;
}

const StateDrop kStateDrops[] = {
    {"APagerRemovesAbove", removeAbove},
    // As the panel does when it hands the keyboard to no window in
    // particular: mapped again before the window manager saw it withdrawn.
    {"ShownAgainAtOnce",
     [](NotchPanel& panel) {
         panel.hide();
         panel.show();
     }},
};

class KeptAboveX11Test
    : public ::testing::TestWithParam<std::tuple<WindowManager::Kind, StateDrop>> {};

// Whatever the window manager dropped of the panel's states, the panel asks
// for them again: the notch never sinks below the windows, nor shows in the
// task bar.
TEST_P(KeptAboveX11Test, TheWindowManagerKeepsThePanelAbove) {
    WindowManager windowManager(std::get<0>(GetParam()));
    ASSERT_TRUE(windowManager.started);
    const ScreenInfo screen = Platform::get<Screens>().screens().first();
    NotchPanel panel(screen);
    panel.place(QRectF(screen.frame.left(), screen.frame.top(), 400, 200));
    panel.show();
    ASSERT_TRUE(waitFor([&] { return panel.isExposed() && keptAboveAndOutOfTheLists(panel); }));

    for (int round = 0; round < 3; ++round) {
        std::get<1>(GetParam()).run(panel);
        // The window manager writes the states in its own time.
        QTest::qWait(700);
        EXPECT_TRUE(waitFor([&] { return keptAboveAndOutOfTheLists(panel); })) << round;
    }
}

INSTANTIATE_TEST_SUITE_P(
    WindowManagers, KeptAboveX11Test,
    ::testing::Combine(::testing::Values(WindowManager::Openbox, WindowManager::KWin),
                       ::testing::ValuesIn(kStateDrops)),
    [](const auto& info) {
        return std::string(std::get<1>(info.param).name) +
               (std::get<0>(info.param) == WindowManager::KWin ? "UnderKWin" : "UnderOpenbox");
    });

}  // namespace
