#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <functional>
#include <memory>
#include <tuple>

#include "core/NotchState.h"
#include "core/Settings.h"
#include "notch/NotchPanel.h"
#include "notch/NotchWindowController.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/UserDefaults.h"
#include "platform/linux/X11Connection.h"
#include "support/WaitFor.h"
#include "support/WindowManager.h"
#include "support/WindowShape.h"
#include "support/XTestPointer.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

void movePointerTo(QPoint point) {
    Display* display = X11Connection::shared()->display();
    XTestFakeMotionEvent(display, 0, point.x(), point.y(), CurrentTime);
    XFlush(display);
}

// Where the window is as the X server has it, in root coordinates.
QRect serverRect(const QWindow& window) {
    Display* display = X11Connection::shared()->display();
    Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, window.winId(), &root, &x, &y, &width, &height, &border, &depth);
    XTranslateCoordinates(display, window.winId(), root, 0, 0, &x, &y, &child);
    return QRect(x, y, int(width), int(height));
}

QQuickItem* shellOf(const NotchPanel& panel) {
    return panel.rootObject()->findChild<QQuickItem*>("shell");
}

QRectF shellRect(const NotchPanel& panel) {
    QQuickItem* shell = shellOf(panel);
    return shell->mapRectToScene(QRectF(0, 0, shell->width(), shell->height()));
}

// A popup of the notch's own, as a menu or a tool tip shows, below the
// collapsed notch and beside it.
std::unique_ptr<QObject> makePopup(NotchPanel& panel) {
    QQmlComponent component(panel.engine());
    component.setData(
        "import QtQuick\nimport QtQuick.Templates as T\n"
        "T.Popup { x: 40; y: 90; width: 160; height: 50; contentItem: Rectangle { color: 'red' } }",
        QUrl());
    std::unique_ptr<QObject> popup(component.beginCreate(qmlContext(panel.rootObject())));
    EXPECT_TRUE(popup) << component.errorString().toStdString();
    if (popup) {
        popup->setParent(panel.rootObject());
        popup->setProperty("parent", QVariant::fromValue(panel.rootObject()));
        component.completeCreate();
    }
    return popup;
}

class RestingPanelX11Test : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void start() {
        ASSERT_NE(X11Connection::shared(), nullptr);
        Platform::install(std::make_unique<UserDefaults>(QString()));
        Settings::openOnHover.set(false);
        screen = Platform::get<Screens>().screens().first();
        // Far below the notch: nothing near it moves.
        movePointerTo(QPoint(int(screen.frame.center().x()), int(screen.frame.bottom()) - 2));
        controller = std::make_unique<NotchWindowController>(screen);
        ASSERT_TRUE(waitFor([&] { return panel().isExposed(); }));
    }
    void TearDown() override {
        controller.reset();
        Settings::openOnHover.set(true);
    }

    NotchPanel& panel() const { return *controller->panel(); }
    bool tight() const { return panel().geometry() != panel().frame(); }
    // Something moves the outline or shows beside it: the window must be whole.
    bool moving(const QObject* popup) const {
        return controller->state().closing() || shellOf(panel())->property("reshaping").toBool() ||
               (popup && popup->property("visible").toBool());
    }
    // Waits for the window to shrink to the still notch, open or at rest,
    // failing if it is ever cut back while something moves or shows beside
    // it.
    bool waitForStill(const QObject* popup = nullptr) {
        bool early = false;
        const bool still = waitFor([&] {
            if (!tight()) return false;
            early = early || moving(popup);
            return true;
        });
        EXPECT_FALSE(early) << "the window shrank while the notch moved";
        return still && !early;
    }
    // A window manager carries out a shrink when it gets to it, which on a
    // loaded machine is a while after the panel asked.
    void expectServerHasTheGeometry() {
        const bool caughtUp = waitFor([&] { return serverRect(panel()) == panel().geometry(); });
        EXPECT_TRUE(caughtUp) << "the X server has the window at "
                              << qPrintable(QDebug::toString(serverRect(panel())))
                              << ", the panel asked for "
                              << qPrintable(QDebug::toString(panel().geometry()));
    }
    void open() {
        controller->toggle();
        ASSERT_TRUE(waitFor([&] { return controller->isExpanded(); }));
    }

    ScreenInfo screen;
    std::unique_ptr<NotchWindowController> controller;
};

// What the still notch draws: its outline and, while it shows, its shadow.
QRectF drawnRect(const NotchPanel& panel) {
    QRectF drawn = shellRect(panel);
    auto* shadow = panel.rootObject()->findChild<QQuickItem*>("shadow");
    if (shadow && shadow->isVisible())
        drawn |= shadow->mapRectToScene(QRectF(0, 0, shadow->width(), shadow->height()));
    return drawn;
}

class StillPanelX11Test : public RestingPanelX11Test, public ::testing::WithParamInterface<bool> {};

TEST_P(StillPanelX11Test, TheWindowCoversOnlyWhatTheNotchDraws) {
    if (GetParam()) open();
    ASSERT_TRUE(waitForStill());
    EXPECT_EQ(controller->isExpanded(), GetParam());
    const QRect window = panel().geometry();
    // It shrinks in place: its corner stays where the whole panel's is.
    EXPECT_EQ(window.topLeft(), panel().frame().topLeft());
    EXPECT_EQ(serverRect(panel()), window);
    const QRectF drawn = drawnRect(panel());
    EXPECT_TRUE(QRectF(QPointF(), window.size()).contains(drawn)) << window.width();
    // The part of the panel that takes the mouse is inside it.
    const QRect mouse = panel()
                            .mouseArea()
                            .translated(-QPointF(panel().frame().topLeft()))
                            .toAlignedRect()
                            .intersected(QRect(QPoint(), panel().frame().size()));
    EXPECT_FALSE(mouse.isEmpty());
    EXPECT_TRUE(QRect(QPoint(), window.size()).contains(mouse)) << mouse.bottom();
    const QRectF needed = drawn | QRectF(mouse);
    EXPECT_LE(window.height(), needed.bottom() + 10);
    EXPECT_LE(window.width(), needed.right() + 10);
    // The content keeps the whole panel's size: nothing lays itself out anew.
    EXPECT_EQ(panel().rootObject()->size(), QSizeF(panel().frame().size()));
    // The outline is written where the notch is drawn.
    ASSERT_TRUE(panel().outline());
    EXPECT_EQ(boundingShape(panel()), *panel().outline());
}

INSTANTIATE_TEST_SUITE_P(RestingAndOpen, StillPanelX11Test, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "Open" : "Resting");
                         });

TEST_F(RestingPanelX11Test, AClickOnTheRestingNotchOpensIt) {
    ASSERT_TRUE(waitForStill());
    const QRectF shell = shellRect(panel()).translated(panel().frame().topLeft());
    clickAt(shell.center().toPoint());
    EXPECT_TRUE(waitFor([&] { return controller->isExpanded(); }));
}

// Whatever moves the notch or draws beside it has the whole panel from the
// moment it begins, on the X server too, and the window shrinks again once
// all is still.
using Step = std::function<void(NotchWindowController&, std::unique_ptr<QObject>&)>;

struct Mover {
    const char* name;
    // It begins on the open notch, else on the resting one.
    bool fromOpen;
    Step begin;
    Step end;
};

void PrintTo(const Mover& mover, std::ostream* os) {
    *os << mover.name;
}

void showPopup(NotchWindowController& controller, std::unique_ptr<QObject>& popup) {
    popup = makePopup(*controller.panel());
    QMetaObject::invokeMethod(popup.get(), "open");
}

void hidePopup(NotchWindowController&, std::unique_ptr<QObject>& popup) {
    QMetaObject::invokeMethod(popup.get(), "close");
}

void toggle(NotchWindowController& controller, std::unique_ptr<QObject>&) {
    controller.toggle();
}

void nothing(NotchWindowController&, std::unique_ptr<QObject>&) {}

// With a window manager, a new size is carried out when the window manager
// gets to it.
class GrowingPanelX11Test : public RestingPanelX11Test,
                            public ::testing::WithParamInterface<std::tuple<Mover, bool>> {
protected:
    void SetUp() override {
        if (std::get<bool>(GetParam())) {
            windowManager = std::make_unique<WindowManager>();
            ASSERT_TRUE(windowManager->started);
        }
        start();
    }
    void TearDown() override {
        RestingPanelX11Test::TearDown();
        windowManager.reset();
    }

    std::unique_ptr<WindowManager> windowManager;
};

TEST_P(GrowingPanelX11Test, IsWholeBeforeAnythingMoves) {
    const Mover& mover = std::get<Mover>(GetParam());
    if (mover.fromOpen) open();
    ASSERT_TRUE(waitForStill());
    expectServerHasTheGeometry();
    std::unique_ptr<QObject> popup;
    mover.begin(*controller, popup);
    EXPECT_EQ(panel().geometry(), panel().frame());
    EXPECT_EQ(serverRect(panel()), panel().frame());
    // It stays whole while the outline moves or the popup shows.
    const QDeadlineTimer watch(300);
    while (!watch.hasExpired()) {
        QCoreApplication::processEvents();
        if (tight() && moving(popup.get())) break;
    }
    EXPECT_FALSE(tight() && moving(popup.get()));
    mover.end(*controller, popup);
    EXPECT_TRUE(waitForStill(popup.get()));
    expectServerHasTheGeometry();
}

INSTANTIATE_TEST_SUITE_P(
    Movers, GrowingPanelX11Test,
    ::testing::Combine(
        ::testing::Values(Mover{"Opening", false, toggle, toggle},
                          Mover{"Popup", false, showPopup, hidePopup},
                          Mover{"Closing", true, toggle, nothing},
                          Mover{"AnotherTab", true,
                                [](NotchWindowController& controller, std::unique_ptr<QObject>&) {
                                    NotchState& state = controller.state();
                                    // A tab of another width than the one shown.
                                    state.setTab(state.tab() == NotchTab::Tab::Settings
                                                     ? NotchTab::Tab::Clipboard
                                                     : NotchTab::Tab::Settings);
                                },
                                nothing},
                          Mover{"PopupOverTheOpenNotch", true, showPopup, hidePopup}),
        ::testing::Values(false, true)),
    [](const auto& info) {
        return std::string(std::get<Mover>(info.param).name) +
               (std::get<bool>(info.param) ? "WithAWindowManager" : "");
    });

// Without a compositor the panel is cut to the notch's outline; a popup
// shown beside it is part of what is drawn.
TEST_F(RestingPanelX11Test, APopupBesideTheOutlineIsDrawn) {
    std::unique_ptr<QObject> popup = makePopup(panel());
    QMetaObject::invokeMethod(popup.get(), "open");
    ASSERT_TRUE(waitFor([&] { return popup->property("opened").toBool(); }));
    // Its parent, the root, lies at the window's corner.
    const QRect shown(40, 90, 160, 50);
    ASSERT_TRUE(panel().outline());
    EXPECT_TRUE(panel().outline()->contains(shown));
    EXPECT_TRUE(waitFor([&] { return boundingShape(panel()).contains(shown); }));
    QMetaObject::invokeMethod(popup.get(), "close");
    EXPECT_TRUE(waitFor([&] { return !boundingShape(panel()).intersects(shown); }));
}

}  // namespace
