#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <limits>

#include "core/NotchState.h"
#include "core/SpringCurve.h"
#include "fakes/FakePlatform.h"
#include "media/NowPlayingService.h"
#include "notch/NotchSizes.h"
#include "platform/UserDefaults.h"
#include "send/TrayStore.h"
#include "support/NowPlayingFixtures.h"
#include "support/PopupTexts.h"
#include "support/SteppedAnimations.h"
#include "support/ViewHarness.h"

namespace {

using Tab = NotchTab::Tab;

NotchState::Geometry notchedScreen() {
    NotchState::Geometry g;
    g.notchSize = {185, 32};
    g.hasNotch = true;
    return g;
}

QStringList buttonTitles(ViewHarness& view) {
    QQuickItem* row = view.find("tabRow");
    QStringList titles;
    if (!row) return titles;
    QList<QQuickItem*> buttons;
    for (QQuickItem* child : row->childItems())
        if (child->objectName().startsWith("tab-")) buttons << child;
    std::sort(buttons.begin(), buttons.end(),
              [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
    for (QQuickItem* button : buttons) titles << button->property("title").toString();
    return titles;
}

TEST(ExpandedViewTest, ShowsTheVisibleTabsInOrder) {
    FakePlatform platform;
    platform.defaults.setValue("tabOrder", "radio,mirror");
    platform.defaults.setValue("hiddenTabs", "quick,ai");
    NotchState state(notchedScreen());
    state.setIsExpanded(true);
    ViewHarness view("ExpandedView.qml", QSize(1000, 190),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    ASSERT_NE(view.find("tabPill"), nullptr);
    EXPECT_EQ(buttonTitles(view),
              (QStringList{"Radio", "Lusterko", "Start", "Kalendarz", "Pliki",
                           QString::fromUtf8("Przerzuć"), "Schowek", QString::fromUtf8("Narzędzia"),
                           "Prompter", "Ustawienia"}));
    EXPECT_DOUBLE_EQ(view.find("header")->height(), 32);

    // A new order shows at once.
    platform.defaults.setValue("tabOrder", "mirror");
    QCoreApplication::processEvents();
    EXPECT_EQ(buttonTitles(view).first(), "Lusterko");
}

// The strip is as wide as its buttons in one row until they no longer fit
// in its room; then it shows what fits and clips the rest.
TEST(ExpandedViewTest, TheTabAreaIsAsWideAsItsButtonsWhileTheyFit) {
    struct Case {
        double maxWidth;
        bool fits;
    };
    for (const Case c : {Case{2000, true}, Case{300, false}}) {
        FakePlatform platform;
        NotchState state(notchedScreen());
        state.setIsExpanded(true);
        ViewHarness view("TabPill.qml", QSize(1000, 40),
                         {{"notchState", QVariant::fromValue(&state)}, {"maxWidth", c.maxWidth}});
        ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
        QCoreApplication::processEvents();
        double left = std::numeric_limits<double>::max(), right = 0;
        for (QQuickItem* child : view.find("tabRow")->childItems()) {
            if (!child->objectName().startsWith("tab-")) continue;
            left = std::min(left, child->x());
            right = std::max(right, child->x() + child->width());
        }
        ASSERT_GT(right, left) << c.maxWidth;
        const QQuickItem* area = view.find("tabArea");
        EXPECT_EQ(area->clip(), !c.fits) << c.maxWidth;
        if (c.fits)
            EXPECT_DOUBLE_EQ(area->width(), right - left);
        else
            EXPECT_LT(area->width(), c.maxWidth);
    }
}

// An overflowing strip fades only the edge beyond which more tabs lie, and
// follows its width: widened, it shows the buttons it now has room for; a
// button cut by the edge shows dimmed, the cue that the strip scrolls.
TEST(ExpandedViewTest, TheOverflowingStripsFadeFollowsItsWidth) {
    FakePlatform platform;
    NotchState state(notchedScreen());
    state.setIsExpanded(true);
    ViewHarness view("TabPill.qml", QSize(1000, 40),
                     {{"notchState", QVariant::fromValue(&state)}, {"maxWidth", 150}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* area = view.find("tabArea");
    ASSERT_NE(area, nullptr);
    for (double maxWidth : {150.0, 260.0, 150.0}) {
        SCOPED_TRACE(maxWidth);
        view.set("maxWidth", maxWidth);
        ASSERT_TRUE(area->clip());
        bool cutSeen = false;
        for (QQuickItem* button : view.find("tabRow")->childItems()) {
            if (!button->objectName().startsWith("tab-")) continue;
            const double left = button->mapToItem(area, QPointF(0, 0)).x();
            const double right = left + button->width();
            if (right <= 0.93 * area->width())
                EXPECT_DOUBLE_EQ(button->opacity(), 1) << button->objectName().toStdString();
            else if (left < area->width()) {
                EXPECT_GT(button->opacity(), 0) << button->objectName().toStdString();
                EXPECT_LT(button->opacity(), 1) << button->objectName().toStdString();
                cutSeen = true;
            } else {
                EXPECT_DOUBLE_EQ(button->opacity(), 0) << button->objectName().toStdString();
            }
        }
        EXPECT_TRUE(cutSeen);
    }
}

// A tab's tooltip answers a hover; the click that follows puts it away
// until the pointer comes back.
TEST(ExpandedViewTest, ATabsTooltipGoesWithItsClick) {
    FakePlatform platform;
    NotchState state(notchedScreen());
    state.setIsExpanded(true);
    // Room above the strip for the tooltip, as the open panel has below it.
    ViewHarness view("TabPill.qml", QSize(1000, 200),
                     {{"notchState", QVariant::fromValue(&state)}, {"maxWidth", 2000}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* radio = view.find(QString("tab-%1").arg(static_cast<int>(Tab::Radio)));
    ASSERT_NE(radio, nullptr);
    QQuickWindow* window = view.root()->window();
    const QPoint at = pointAt(radio);
    ASSERT_TRUE(popupTextsBecome(window, {"Radio"}));
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    EXPECT_EQ(state.tab(), Tab::Radio);
    ASSERT_TRUE(popupTextsBecome(window, {}));
    QTest::qWait(800);  // past the tooltip's delay: it stays away
    EXPECT_EQ(shownPopupTexts(window), QStringList());
    QTest::mouseMove(window, QPoint(990, 190));
    pointAt(radio);
    EXPECT_TRUE(popupTextsBecome(window, {"Radio"}));
}

// A click that scrolls the strip leaves another button under the resting
// pointer: its tooltip waits for the pointer to move too.
TEST(ExpandedViewTest, NoTooltipRisesUnderThePointerThatClickedATab) {
    FakePlatform platform;
    NotchState state(notchedScreen());
    state.setIsExpanded(true);
    ViewHarness view("TabPill.qml", QSize(1000, 200),
                     {{"notchState", QVariant::fromValue(&state)}, {"maxWidth", 150}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickWindow* window = view.root()->window();
    QQuickItem* area = view.find("tabArea");
    // The last button that shows whole: selecting it scrolls it to the middle.
    QQuickItem* last = nullptr;
    for (QQuickItem* button : view.find("tabRow")->childItems())
        if (button->objectName().startsWith("tab-") &&
            button->mapToItem(area, QPointF(button->width(), 0)).x() <= area->width())
            last = button;
    ASSERT_NE(last, nullptr);
    const QPoint at = pointAt(last);
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    QTest::qWait(800);  // past the scroll and the tooltip's delay
    QQuickItem* row = view.find("tabRow");
    ASSERT_NE(row->childAt(row->mapFromScene(at).x(), row->height() / 2), last)
        << "the strip scrolled";
    EXPECT_EQ(shownPopupTexts(window), QStringList());
}

TEST(ExpandedViewTest, ClickingATabSelectsIt) {
    FakePlatform platform;
    NotchState state(notchedScreen());
    state.setIsExpanded(true);
    ViewHarness view("ExpandedView.qml", QSize(1000, 190),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* radio = view.find(QString("tab-%1").arg(static_cast<int>(Tab::Radio)));
    ASSERT_NE(radio, nullptr);
    QMetaObject::invokeMethod(radio, "clicked");
    EXPECT_EQ(state.tab(), Tab::Radio);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.find("tabContent")->property("currentItem").value<QQuickItem*>()->objectName(),
              "radioView");
}

TEST(ExpandedViewTest, ANewTabsContentSlidesInFromTheSideOfTheChange) {
    SteppedAnimations clock;
    FakePlatform platform;
    NotchState state(notchedScreen());
    state.setTab(Tab::Nook);
    state.setIsExpanded(true);
    ViewHarness view("ExpandedView.qml", QSize(1000, 190),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* stack = view.find("tabContent");
    const auto current = [&] { return stack->property("currentItem").value<QQuickItem*>(); };
    const SpringCurve spring = SpringCurve::fromResponse(0.36, 0.82);

    // The radio tab lies to the right of the start tab: its content comes
    // in from the right while the board leaves to the left.
    QPointer<QQuickItem> board = current();
    ASSERT_NE(board, nullptr);
    state.setTab(Tab::Radio);
    QCoreApplication::processEvents();
    clock.step(48);
    QPointer<QQuickItem> radio = current();
    ASSERT_NE(radio, board);
    EXPECT_EQ(radio->objectName(), "radioView");
    const double p = spring.value(0.048);
    EXPECT_NEAR(radio->x(), 360 * (1 - p), 3);
    ASSERT_NE(board, nullptr) << "the board is gone before it slid out";
    EXPECT_NEAR(board->x(), -360 * p, 3);
    EXPECT_NEAR(board->opacity(), 1 - p, 0.05);
    clock.step(spring.durationMs());
    EXPECT_DOUBLE_EQ(radio->x(), 0);
    EXPECT_DOUBLE_EQ(radio->opacity(), 1);

    // Back to the left: the start tab's board comes in from the left.
    state.setTab(Tab::Nook);
    QCoreApplication::processEvents();
    clock.step(48);
    EXPECT_LT(current()->x(), -100);
    EXPECT_GT(current()->x(), -360);
    EXPECT_EQ(current()->property("tab").toInt(), static_cast<int>(Tab::Nook));
}

// The open notch's header shows today's holiday whatever else it holds: its
// whole name where it fits beside every tab and the player at its narrowest,
// else its emoji alone; never cut, never over the strip, the player or the
// pencil. The strip takes the room the rest leaves it: a narrow board shows
// every tab while they fit.
TEST(ExpandedViewTest, TheHeaderFitsTodaysHolidayBesideEverythingElse) {
    struct Case {
        const char* what;
        Tab tab;
        const char* holiday;
        bool playing;
        const char* label;  // the whole name, or the emoji alone
        bool everyTab;      // the strip shows every tab unscrolled
    };
    const Case cases[] = {
        {"a narrow board", Tab::Quick, "stPatrick", false, "☘️ Dzień Świętego Patryka",
         true},
        {"a narrow board, a track playing", Tab::Quick, "stPatrick", true, "☘️", true},
        {"the calendar, a track playing", Tab::Calendar, "christmas", true, "🎄", true},
        {"the send board", Tab::Send, "christmas", false, "🎄", false},
        {"the send board, a track playing", Tab::Send, "christmas", true, "🎄", false},
        {"the radio, a track playing", Tab::Radio, "christmas", true, "🎄 Boże Narodzenie", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlatform platform;
        platform.defaults.setValue("debugHoliday", c.holiday);
        startOfflineNowPlaying();
        if (c.playing)
            showPlayers(platform, {playerItem(QString::fromUtf8("Koncert na fortepian i orkiestrę"),
                                              "Filharmonia Narodowa", true)});
        // A screen without a cut-out, as every screen here.
        NotchState state(NotchState::Geometry{{120, 7}, false, false, 0, false, 24});
        state.setTab(c.tab);
        state.setIsExpanded(true);
        const QSize open = NotchSizes(state).expandedSize().toSize();
        ViewHarness view("ExpandedView.qml", open, {{"notchState", QVariant::fromValue(&state)}});
        ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
        view.grab();
        const auto inScene = [](const QQuickItem* item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        if (c.everyTab) {
            EXPECT_FALSE(view.find("tabArea")->clip()) << "the strip scrolls in " << open.width();
        }
        const QQuickItem* strip = view.find("tabPill");
        EXPECT_EQ(view.countShown("headerPlayer"), c.playing ? 1 : 0);
        const QQuickItem* holiday = view.find("holidayLabel");
        ASSERT_TRUE(holiday->isVisible());
        EXPECT_EQ(holiday->property("text").toString(), QString::fromUtf8(c.label));
        EXPECT_FALSE(holiday->property("truncated").toBool());
        const QRectF at = inScene(holiday);
        EXPECT_GE(at.width(), holiday->implicitWidth());
        EXPECT_GE(at.left(), inScene(strip).right());
        if (c.playing) {
            EXPECT_GE(at.left(), inScene(view.find("headerPlayer")).right());
        }
        EXPECT_LE(at.right(), open.width() - 32);
        if (const QQuickItem* pencil = view.find("editButton"); pencil->isVisible()) {
            const QRectF edit = inScene(pencil);
            EXPECT_LE(at.right(), edit.left());
            EXPECT_LE(edit.right(), open.width());
        }
        showPlayers(platform, {});
    }
}

TEST(ExpandedViewTest, AWidgetTabShowsItsBoard) {
    FakePlatform platform;
    NotchState state(notchedScreen());
    state.setTab(Tab::Quick);
    state.setIsExpanded(true);
    ViewHarness view("ExpandedView.qml", QSize(1000, 190),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    EXPECT_NE(view.find("column-network"), nullptr);
    EXPECT_NE(view.find("column-batteries"), nullptr);

    // The edit switch turns the board's edit mode on; another tab ends it.
    QQuickItem* edit = view.find("editButton");
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(view.root()->window(), Qt::LeftButton, {},
                      edit->mapToScene(QPointF(10, 10)).toPoint());
    EXPECT_TRUE(state.editingNook());
    EXPECT_TRUE(view.find("addColumn")->isVisible());
    state.setTab(Tab::Tools);
    QCoreApplication::processEvents();
    EXPECT_FALSE(state.editingNook());
    QQuickItem* board = view.find("tabContent")->property("currentItem").value<QQuickItem*>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->property("tab").toInt(), static_cast<int>(Tab::Tools));
    EXPECT_NE(view.findAll("column-notes", board).size(), 0);
    EXPECT_EQ(view.findAll("column-network", board).size(), 0);
}

TEST(ExpandedViewTest, ADropOfTwoFilesGoesToTheShelfTab) {
    FakePlatform platform;
    NotchState state(notchedScreen());
    state.setIsExpanded(true);
    ViewHarness view("ExpandedView.qml", QSize(1000, 190),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/tmp/a.txt"), QUrl::fromLocalFile("/tmp/b.txt")});
    const QPointF where(500, 120);
    QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.root()->window(), &enter);
    EXPECT_TRUE(state.dropTargeted());
    QDropEvent drop(where, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.root()->window(), &drop);

    EXPECT_EQ(state.tab(), Tab::Tray);
    EXPECT_EQ(platform.defaults.value("drop.lastWidget"), "tray");
    EXPECT_EQ(TrayStore::shared().items().size(), 2);
    QCoreApplication::processEvents();
    QQuickItem* tray = view.find(QString("tab-%1").arg(static_cast<int>(Tab::Tray)));
    EXPECT_EQ(tray->property("title").toString(), QString::fromUtf8("Pliki · 2"));
}

}  // namespace
