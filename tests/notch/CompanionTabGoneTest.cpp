#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>

#include "companions/browser/BrowserBridge.h"
#include "core/ViewEngine.h"
#include "fakes/FakePlatform.h"
#include "notch/NotchPanel.h"
#include "notch/NotchWindowController.h"

namespace {

using Tab = NotchTab::Tab;

struct GoneCase {
    const char* name;
    bool pointerInside;  // when the browser quits
    bool userPinned;
    bool staysOpen;
};

void PrintTo(const GoneCase& c, std::ostream* out) {
    *out << c.name;
}

// The browser in front holds the notch open on its tab, widened under the
// pointer; then the browser quits.
class CompanionTabGoneTest : public testing::TestWithParam<GoneCase> {
protected:
    CompanionTabGoneTest() {
        platform.screens.setScreens({FakeScreens::notchedScreen()});
        platform.mouse.moveTo(away);
        BrowserBridge::shared().setRunning(true);
        BrowserBridge::shared().setFrontmost(true);
        controller.frontApplicationChanged();
        platform.clock.advance(0.5);
        platform.mouse.moveTo(overNotch());
        platform.clock.advance(0.5);
        QObject::connect(ViewEngine::shared(), &QQmlEngine::warnings, &warningsSeen,
                         [this](const QList<QQmlError>& warnings) {
                             for (const QQmlError& w : warnings) qmlWarnings << w.toString();
                         });
    }
    ~CompanionTabGoneTest() override {
        BrowserBridge::shared().setFrontmost(false);
        BrowserBridge::shared().setRunning(false);
    }

    NotchState& state() { return controller.state(); }
    QPointF overNotch() const {
        return {controller.screen().frame.center().x(), controller.screen().frame.top() + 10};
    }
    bool stripShows() const {
        QQuickItem* root = controller.panel()->rootObject();
        return root && root->findChild<QQuickItem*>("tabPill");
    }
    void quitBrowser() {
        BrowserBridge::shared().setFrontmost(false);
        BrowserBridge::shared().setRunning(false);
        controller.frontApplicationChanged();
    }

    const QPointF away{100, 700};
    QObject warningsSeen;
    QStringList qmlWarnings;
    FakePlatform platform;
    NotchWindowController controller{FakeScreens::notchedScreen()};
};

// Its tab goes with it, and the notch never shows a tab that is not there:
// not while it stays open under the pointer, not after it opens again. The
// views are made for the tab shown, not remade as they are being made.
TEST_P(CompanionTabGoneTest, TheNotchShowsATabThatIsThere) {
    const GoneCase& c = GetParam();
    ASSERT_TRUE(state().isExpanded());
    ASSERT_FALSE(state().editorsMini());
    ASSERT_EQ(state().tab(), Tab::Browser);
    ASSERT_TRUE(stripShows());
    state().setPinned(c.userPinned);
    if (!c.pointerInside) platform.mouse.moveTo(away);

    quitBrowser();
    const Tab first = NotchState::storedVisibleTabs().first();
    ASSERT_FALSE(NotchState::storedVisibleTabs().contains(Tab::Browser));
    platform.clock.advance(1);
    EXPECT_EQ(state().isExpanded(), c.staysOpen);
    if (c.staysOpen) {
        EXPECT_EQ(state().tab(), first);
    }

    // Away and back: the notch closes and opens again on a tab that is there.
    state().setPinned(false);
    platform.mouse.moveTo(away);
    platform.clock.advance(1);
    ASSERT_FALSE(state().isExpanded());
    platform.mouse.moveTo(overNotch());
    platform.clock.advance(1);
    EXPECT_TRUE(state().isExpanded());
    EXPECT_FALSE(state().closing());
    EXPECT_EQ(state().tab(), first);
    EXPECT_TRUE(qmlWarnings.filter("Binding loop").isEmpty()) << qPrintable(qmlWarnings.join('\n'));
}

INSTANTIATE_TEST_SUITE_P(Quits, CompanionTabGoneTest,
                         testing::Values(GoneCase{"UnderThePointer", true, false, true},
                                         GoneCase{"WithThePointerAway", false, false, false},
                                         GoneCase{"WhileTheUserPinnedTheNotch", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
