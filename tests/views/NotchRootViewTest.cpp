#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>
#include <optional>

#include "activities/ActivityCenter.h"
#include "companions/editors/FinalCutBridge.h"
#include "core/NotchState.h"
#include "core/SpringCurve.h"
#include "core/TabSources.h"
#include "fakes/FakePlatform.h"
#include "media/RadioService.h"
#include "notch/NotchSizes.h"
#include "platform/UserDefaults.h"
#include "support/DriveVolumes.h"
#include "support/LayoutTable.h"
#include "support/OpenNotchLooks.h"
#include "support/SteppedAnimations.h"
#include "support/ViewHarness.h"
#include "views/ExpandedViewModel.h"
#include "views/NotchThemeSetting.h"

namespace {

NotchState::Geometry notchedScreen() {
    NotchState::Geometry g;
    g.notchSize = {185, 32};
    g.hasNotch = true;
    return g;
}

TEST(NotchRootViewTest, OpensIntoTheExpandedPanelAndCollapsesBack) {
    FakePlatform platform;
    NotchState state(notchedScreen());
    ViewHarness view("NotchRootView.qml", QSize(1200, 260),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* shell = view.find("shell");
    ASSERT_NE(shell, nullptr);
    const QSizeF idle = NotchSizes(state).collapsedSize(NotchState::CollapsedMode::Idle);
    EXPECT_DOUBLE_EQ(shell->width(), idle.width());
    EXPECT_DOUBLE_EQ(shell->height(), idle.height());
    EXPECT_EQ(view.find("tabPill"), nullptr);
    EXPECT_EQ(view.grab().pixelColor(600, 16), QColor(Qt::black));

    state.setIsExpanded(true);
    QCoreApplication::processEvents();
    // The drop style opens with the collapsed content in its growing drop.
    EXPECT_EQ(view.find("tabPill"), nullptr);
    platform.clock.advance(1);
    QCoreApplication::processEvents();
    EXPECT_NE(view.find("tabPill"), nullptr);

    state.setIsExpanded(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.find("expandedContent")->property("item").value<QQuickItem*>(), nullptr);
}

// Whatever the desktop, the notch's controls see the pointer: their help
// and looks follow it.
TEST(NotchRootViewTest, ItsControlsSeeThePointer) {
    FakePlatform platform;
    NotchState state(notchedScreen());
    ViewHarness view("NotchRootView.qml", QSize(1200, 260),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* control =
        view.add("import QtQuick.Controls\nControl { width: 50; height: 50; z: 100 }", view.root());
    ASSERT_NE(control, nullptr) << view.errors().toStdString();
    QTest::mouseMove(view.root()->window(), control->mapToScene({25, 25}).toPoint());
    EXPECT_TRUE(QTest::qWaitFor([&] { return control->property("hovered").toBool(); }, 2000));
}

// The theme's font reaches the labels and controls of the notch's content.
TEST(NotchRootViewTest, ItsLabelsTakeTheThemesFont) {
    FakePlatform platform;
    platform.defaults.setValue("notch.theme", "terminal");
    NotchState state(notchedScreen());
    ViewHarness view("NotchRootView.qml", QSize(1200, 260),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* label =
        view.add("import QtQuick.Controls\nLabel { text: \"12:00\" }", view.find("shell"));
    ASSERT_NE(label, nullptr) << view.errors().toStdString();
    const QString family = NotchThemeSetting::shared().family();
    ASSERT_NE(family, QGuiApplication::font().family());
    EXPECT_EQ(label->property("font").value<QFont>().family(), family);
}

// Which of `plugins` this process has loaded.
QStringList mappedPlugins(std::initializer_list<const char*> plugins) {
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly)) return {"/proc/self/maps unreadable"};
    const QByteArray text = maps.readAll();
    QStringList found;
    for (const char* plugin : plugins)
        if (text.contains(plugin)) found << plugin;
    return found;
}

// The QML modules that only the open panel's views import, by their plug-ins.
const std::initializer_list<const char*> kTabViewModules = {
    "libquickmultimediaplugin", "libparticlesplugin", "libqmlshapesplugin",
    "libqquicklayoutsplugin"};
// The controls' style, which only views with labels or controls load.
const std::initializer_list<const char*> kControlsStyle = {"libqtquickcontrols2basicstyleplugin"};

// Which of `plugins` a collapsed notch made with `settings` loads; nothing
// when this process had already loaded one of them.
std::optional<QStringList> pluginsLoadedByACollapsedNotch(
    std::initializer_list<const char*> plugins, const QVariantMap& settings = {}) {
    if (!mappedPlugins(plugins).isEmpty()) return std::nullopt;
    FakePlatform platform;
    for (auto it = settings.begin(); it != settings.end(); ++it)
        platform.defaults.setValue(it.key(), it.value());
    NotchState state(notchedScreen());
    ViewHarness view("NotchRootView.qml", QSize(1200, 260),
                     {{"notchState", QVariant::fromValue(&state)}});
    if (!view.root()) {
        ADD_FAILURE() << view.errors().toStdString();
        return QStringList{"no notch view"};
    }
    return mappedPlugins(plugins);
}

TEST(NotchRootViewTest, TheCollapsedNotchLoadsNoModuleOfTheOpenPanelsViews) {
    const auto loaded = pluginsLoadedByACollapsedNotch(kTabViewModules);
    if (!loaded) GTEST_SKIP() << "an earlier test in this process loaded them";
    EXPECT_EQ(*loaded, QStringList());
}

// A notch with nothing in it (no ticker, no pet) loads no controls' style:
// the panel's own font scope takes none.
TEST(NotchRootViewTest, AnEmptyNotchLoadsNoControlsStyle) {
    const auto loaded = pluginsLoadedByACollapsedNotch(
        kControlsStyle, {{"ticker.mode", "off"}, {"pet.kind", "off"}});
    if (!loaded) GTEST_SKIP() << "an earlier test in this process loaded it";
    EXPECT_EQ(*loaded, QStringList());
}

}  // namespace

namespace {

TEST(NotchRootViewTest, TheOutlineOpensOnTheOpeningsSpringWithItsCornersInterpolated) {
    SteppedAnimations clock;
    FakePlatform platform;
    platform.defaults.setValue("openAnimation", "spring");
    platform.defaults.setValue("ticker.mode", "off");
    NotchState state(notchedScreen());
    ViewHarness view("NotchRootView.qml", QSize(1200, 400),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* shell = view.find("shell");
    const double closedWidth = shell->width();
    ASSERT_DOUBLE_EQ(shell->property("bottomRadius").toDouble(), 14);
    // The content is masked to the outline only while the outline moves.
    EXPECT_FALSE(shell->property("reshaping").toBool());

    state.setIsExpanded(true);
    const double openWidth = NotchSizes(state).expandedSize().width();
    clock.step(64);
    const double p = SpringCurve::fromResponse(0.22, 0.9).value(0.064);
    ASSERT_GT(p, 0.2);
    ASSERT_LT(p, 0.9);
    EXPECT_NEAR(shell->width(), closedWidth + (openWidth - closedWidth) * p, 2);
    EXPECT_NEAR(shell->property("bottomRadius").toDouble(), 14 + (54 - 14) * p, 0.5);
    EXPECT_NEAR(shell->property("topRadius").toDouble(), 8 + (22 - 8) * p, 0.5);
    EXPECT_TRUE(shell->property("reshaping").toBool());
    clock.step(1000);
    EXPECT_DOUBLE_EQ(shell->width(), openWidth);
    EXPECT_DOUBLE_EQ(shell->property("bottomRadius").toDouble(), 54);
    EXPECT_FALSE(shell->property("reshaping").toBool());
}

// The content is laid out at its open size while the outline grows round
// it: where no shader runs, what it draws beside the outline is erased.
TEST(NotchRootViewTest, TheOpeningOutlineCutsWhatLiesBesideIt) {
    SteppedAnimations animations;
    FakePlatform platform;
    EXPECT_EQ(litOutsideWhileOpening(platform, animations, 64), 0);
}

TEST(NotchRootViewTest, ATapOpensTheNotchOnlyInsideItsOutline) {
    FakePlatform platform;
    NotchState state(notchedScreen());
    ViewHarness view("NotchRootView.qml", QSize(1200, 260),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* shell = view.find("shell");
    QQuickWindow* window = shell->window();
    // The lower left corner of the frame lies outside the rounded outline.
    QTest::mouseClick(window, Qt::LeftButton, {},
                      shell->mapToScene(QPointF(2, shell->height() - 2)).toPoint());
    EXPECT_FALSE(state.isExpanded());
    QTest::mouseClick(
        window, Qt::LeftButton, {},
        shell->mapToScene(QPointF(shell->width() / 2, shell->height() / 2)).toPoint());
    EXPECT_TRUE(state.isExpanded());
}

TEST(NotchRootViewTest, ADeviceActivityShowsTheDeviceCard) {
    FakePlatform platform;
    NotchState state(notchedScreen());
    ViewHarness view("NotchRootView.qml", QSize(1200, 260),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    Activity usb("cable.connector", "USB", "", Qt::white);
    usb.device =
        DeviceInfo{"Klawiatura", "Acme", DeviceInfo::Category::keyboard, std::nullopt, true};
    ActivityCenter::shared().show(usb, 3);
    QCoreApplication::processEvents();
    QQuickItem* name = view.find("nameText");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), "Klawiatura");
    EXPECT_EQ(view.find("plainRow")->isVisible(), false);

    // A plain activity shows its row with its icon and value instead.
    Activity volume("speaker.wave.2.fill", QString::fromUtf8("Głośność"), "40%", Qt::white);
    ActivityCenter::shared().show(volume, 3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.find("plainRow")->isVisible());
    EXPECT_EQ(view.find("value")->property("text").toString(), "40%");
}

}  // namespace

namespace {

// Where nothing blurs what lies behind the panel, the glass stands on an
// opaque fill: with a compositor the windows below would show through the
// open panel. Where the compositor blurs them, they show through, shaded.
TEST(NotchRootViewTest, TheOpenGlassPanelHidesWhatLiesBehindItUnlessBlurred) {
    FakePlatform platform;
    NotchState state(notchedScreen());
    ViewHarness view("NotchRootView.qml", QSize(1200, 260),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    state.setIsExpanded(true);
    platform.clock.advance(1);
    QCoreApplication::processEvents();
    QQuickItem* background = view.find("background");
    ASSERT_EQ(background->property("background").toInt(), 2) << "the glass background";
    for (const bool blurred : {false, true}) {
        SCOPED_TRACE(blurred ? "blurred behind" : "not blurred");
        background->setProperty("blurredBehind", blurred);
        const QImage fill = view.grab(background);
        for (double y : {0.3, 0.6, 0.9}) {
            const int alpha = fill.pixelColor(fill.width() / 2, int(y * fill.height())).alpha();
            if (blurred) {
                EXPECT_LT(alpha, 235) << y;
                EXPECT_GT(alpha, 140) << y << ": too faint for white text";
            } else {
                EXPECT_EQ(alpha, 255) << y;
            }
        }
    }
}

// The views the layout test lays out alone get the room the expanded view
// gives them: a companion's tab, full and compact, and the radio strip under
// a mini bar, on a plain screen and beside the island.
TEST(NotchRootViewTest, TheOpenNotchGivesItsContentTheRoomItsModelNames) {
    for (const layout::Screen& screen : layout::screens()) {
        for (NotchTab::Tab tab :
             {NotchTab::Tab::Editors, NotchTab::Tab::Designers, NotchTab::Tab::Musicians,
              NotchTab::Tab::Writers, NotchTab::Tab::Browser}) {
            for (bool mini : {false, true}) {
                SCOPED_TRACE(screen.name.toStdString() + " " +
                             NotchTab::rawValue(tab).toStdString() + (mini ? " mini" : ""));
                SteppedAnimations animations;
                FakePlatform platform;
                NotchState state(screen.geometry);
                if (mini) {
                    RadioStation station;
                    station.id = "1";
                    station.name = "Radio";
                    station.url = "http://127.0.0.1:1/1";
                    RadioService::shared().play(station);
                }
                // Its application runs, so its tab shows.
                TabSources::setPresent(tab, true);
                state.setTab(tab);
                state.setEditorsMini(mini);
                state.setIsExpanded(true);
                platform.clock.advance(1);
                ViewHarness view("NotchRootView.qml", NotchSizes(state).panelSize().toSize(),
                                 {{"notchState", QVariant::fromValue(&state)}});
                ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
                animations.step(1500, 50);
                platform.clock.advance(2);
                animations.step(500, 50);
                ExpandedViewModel expanded;
                expanded.setNotchState(&state);
                const bool earBar = state.isMiniMode();
                QQuickItem* shown = view.find(earBar ? "radioStrip" : "tabContent");
                ASSERT_NE(shown, nullptr);
                const QSizeF room = earBar ? expanded.radioStripSize() : expanded.tabContentSize();
                EXPECT_EQ(state.tab(), tab);
                EXPECT_EQ(QSizeF(shown->width(), shown->height()), room)
                    << shown->width() << "x" << shown->height() << " for " << room.width() << "x"
                    << room.height();
                RadioService::shared().pause();
            }
        }
    }
}

}  // namespace

namespace {

// A card may take the open panel's place for a while (an export's, while
// the editor holds the panel open): the panel comes back as it was, the pad
// on the page it showed. Closed otherwise, it is made afresh.
TEST(NotchRootViewTest, ThePanelAwayForACardComesBackAsItWas) {
    SteppedAnimations animations;
    FakePlatform platform;
    NotchState state(notchedScreen());
    // The editor runs: its tab stays while the notch is closed.
    FinalCutBridge::shared().setRunning(true);
    TabSources::setPresent(NotchTab::Tab::Editors, true);
    state.setTab(NotchTab::Tab::Editors);
    state.setIsExpanded(true);
    ViewHarness view("NotchRootView.qml", NotchSizes(state).panelSize().toSize(),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    const auto settle = [&] {
        platform.clock.advance(2);
        animations.step(1500, 50);
    };
    settle();
    QQuickItem* pad = view.find("pad");
    ASSERT_NE(pad, nullptr);
    QMetaObject::invokeMethod(view.find("page-1-false"), "clicked");
    ASSERT_EQ(view.countShown("page-1-true"), 1);

    state.setAwayForCard(true);
    state.setIsExpanded(false);
    settle();
    EXPECT_FALSE(view.find("expandedContent")->isVisible());
    EXPECT_EQ(view.countShown("page-1-true"), 0);
    state.setIsExpanded(true);
    state.setAwayForCard(false);
    settle();
    EXPECT_TRUE(view.find("expandedContent")->isVisible());
    EXPECT_EQ(view.find("pad"), pad);
    EXPECT_EQ(view.countShown("page-1-true"), 1);

    state.setIsExpanded(false);
    settle();
    EXPECT_EQ(view.find("expandedContent")->property("item").value<QQuickItem*>(), nullptr);
    state.setIsExpanded(true);
    settle();
    EXPECT_EQ(view.countShown("page-0-true"), 1);
}

// The drives tab's row of tiles lies in the open panel with 26 points of
// the content's room on each side of it, on every screen whose panel the
// row, not the tab strip above it, makes as wide.
TEST(NotchRootViewTest, TheDrivesRowKeepsItsMarginsInTheOpenPanel) {
    for (const layout::Screen& screen : layout::screens()) {
        for (int drives : {2, 3}) {
            SCOPED_TRACE(screen.name.toStdString() + ", " + std::to_string(drives) + " drives");
            SteppedAnimations animations;
            FakePlatform platform;
            attachSticks(platform, drives);
            NotchState state(screen.geometry);
            state.setTab(NotchTab::Tab::Drives);
            state.setIsExpanded(true);
            platform.clock.advance(1);
            ViewHarness view("NotchRootView.qml", NotchSizes(state).panelSize().toSize(),
                             {{"notchState", QVariant::fromValue(&state)}});
            ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
            animations.step(1500, 50);
            platform.clock.advance(2);
            animations.step(500, 50);
            view.grab();
            const QList<QQuickItem*> tiles = view.findAll("tile");
            ASSERT_EQ(tiles.size(), drives);
            QQuickItem* shell = view.find("shell");
            // A small screen's panel is narrower than the row, which scrolls.
            const double row = 300 * drives + 12 * (drives - 1);
            if (shell->width() < row + 2 * (12 + 26)) continue;
            const double panelLeft = shell->mapToScene(QPointF(0, 0)).x();
            const double panelRight = shell->mapToScene(QPointF(shell->width(), 0)).x();
            const double rowLeft = tiles.first()->mapToScene(QPointF(0, 0)).x();
            const double rowRight = tiles.last()->mapToScene(QPointF(tiles.last()->width(), 0)).x();
            EXPECT_NEAR(rowRight - rowLeft, row, 0.5);
            // The content's room lies 12 points inside the panel's sides.
            EXPECT_NEAR(rowLeft - panelLeft, 12 + 26, 0.5) << "panel " << shell->width();
            EXPECT_NEAR(panelRight - rowRight, 12 + 26, 0.5);
        }
    }
}

}  // namespace
