/*
 * Tests the release notes from the choice of releases to the window that shows them. The launch
 * check compares the stored version with the running one, remembers the latter and opens the
 * window after a delay on the fake clock; other tests call the comparison, the selection and the
 * translations directly, or open the window to measure it. The running version is state of the
 * whole process, so a test that depends on it sets it first.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QTest>
#include <functional>

#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "settings/WhatsNew.h"

namespace {

QStringList versions(const QList<WhatsNew::Release>& releases) {
    QStringList list;
    for (const WhatsNew::Release& release : releases) list << release.version;
    return list;
}

// The texts of the window's items with the given object name, in order.
QStringList texts(QQuickItem* item, const char* name) {
    QStringList found;
    // An item's own text comes before those of its children, so the result follows the order of
    // the visual tree.
    if (item->objectName() == name && item->isVisible()) found << item->property("text").toString();
    for (QQuickItem* child : item->childItems()) found << texts(child, name);
    return found;
}

struct LaunchCase {
    const char* name;
    const char* running;
    // Settings present before the launch; an empty map stands for a new installation.
    QVariantMap stored;
    QStringList shown;  // the releases in the window, none when it stays shut
};

void PrintTo(const LaunchCase& c, std::ostream* os) {
    *os << c.name;
}

class WhatsNewLaunchTest : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(WhatsNewLaunchTest, RemembersTheVersionAndShowsWhatIsNewOnce) {
    FakePlatform platform;
    const LaunchCase& c = GetParam();
    QCoreApplication::setApplicationVersion(c.running);
    for (auto [key, value] : c.stored.asKeyValueRange()) platform.defaults.setValue(key, value);

    WhatsNew::checkOnLaunch();

    // Read before the clock moves: the version is stored by the check itself and not by the
    // window, so it is remembered also when no window comes.
    EXPECT_EQ(platform.defaults.stringValue("whatsNew.lastVersion"), c.running);
    // The window is due 1.5 seconds after the check: still shut at 1.4, open after another 0.1.
    platform.clock.advance(1.4);
    EXPECT_EQ(WhatsNew::window(), nullptr);
    platform.clock.advance(0.1);
    if (c.shown.isEmpty()) {
        EXPECT_EQ(WhatsNew::window(), nullptr);
        return;
    }
    ASSERT_NE(WhatsNew::window(), nullptr);
    QQuickItem* root = WhatsNew::window()->rootObject();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(texts(root, "title"), QStringList{QString("Co nowego w Brimlet ") + c.running});
    QStringList headings;
    // A single release is already named by the title, so headings appear only from two releases
    // on: three for the update from 4.0.15 to 4.1, none for 4.2 alone.
    if (c.shown.size() >= 2)
        for (const QString& version : c.shown) headings << "Wersja " + version;
    EXPECT_EQ(texts(root, "heading"), headings);
}

// Any stored setting, here the tab order, marks a user from before the check, who sees the running
// version's notes only. An update leaves out the version last seen, so 4.0.15 is not listed. Going
// back to an older version shows nothing, yet that older version is what gets stored.
INSTANTIATE_TEST_SUITE_P(
    Launches, WhatsNewLaunchTest,
    ::testing::Values(
        LaunchCase{"NewInstallation", "4.2", {}, {}},
        LaunchCase{"UserFromBeforeTheCheck", "4.2", {{"tabOrder", "nook,quick"}}, {"4.2"}},
        LaunchCase{
            "Update", "4.1", {{"whatsNew.lastVersion", "4.0.15"}}, {"4.1", "4.0.18", "4.0.16"}},
        LaunchCase{"SameVersion", "4.1", {{"whatsNew.lastVersion", "4.1"}}, {}},
        LaunchCase{"OlderAfterNewer", "4.0.18", {{"whatsNew.lastVersion", "4.1"}}, {}},
        LaunchCase{"NewerThanEveryRelease", "4.3", {{"whatsNew.lastVersion", "4.2"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Compared as text, 4.0.18 would come before 4.0.9 and 4.10 before 4.9. By value 4.01 equals 4.1,
// and a further number makes 4.1.1 newer than 4.1.
TEST(WhatsNew, VersionsCompareTheirNumbersByValue) {
    const std::tuple<const char*, const char*, int> cases[] = {
        {"4.0.18", "4.0.16", 1}, {"4.0.18", "4.0.9", 1}, {"4.1.1", "4.1", 1},
        {"3.9.11", "3.9.6", 1},  {"4.2", "4.2", 0},      {"0", "3.7.2", -1},
        {"4.10", "4.9", 1},      {"4.01", "4.1", 0},
    };
    for (const auto& [a, b, sign] : cases) {
        const int order = WhatsNew::compareVersions(a, b);
        // Only the sign of the result is promised, so it is reduced to -1, 0 or 1: a result of 7
        // counts as 1. The reversed call then has to be positive exactly when this one is
        // negative.
        EXPECT_EQ((order > 0) - (order < 0), sign) << a << " vs " << b;
        EXPECT_EQ(WhatsNew::compareVersions(b, a) > 0, sign < 0) << b << " vs " << a;
    }
}

TEST(WhatsNew, TheProgramsOwnVersionHasNotesToShow) {
    FakePlatform platform;
    QCoreApplication::setApplicationVersion(BRIMLET_VERSION);
    // The newest notes may not be ahead of the program's version, so adding a release to the list
    // means raising the version with it.
    EXPECT_GE(WhatsNew::compareVersions(BRIMLET_VERSION, WhatsNew::all().front().version), 0);
    EXPECT_FALSE(WhatsNew::releasesSince(WhatsNew::previousRelease()).isEmpty());
}

TEST(WhatsNew, ReleasesBetweenTheLastAndTheRunningVersion) {
    FakePlatform platform;
    QCoreApplication::setApplicationVersion("4.0.18");
    // The range leaves out the given version and ends with the running one, newest first: 4.0.11
    // is not listed, and neither is 4.1, which is newer than 4.0.18.
    EXPECT_EQ(versions(WhatsNew::releasesSince("4.0.11")),
              QStringList({"4.0.18", "4.0.16", "4.0.15"}));
    EXPECT_EQ(WhatsNew::previousRelease(), "4.0.16");
    QCoreApplication::setApplicationVersion("3.0");
    // With no release older than 3.0 the answer is "0", which compares below them all and so still
    // works as a starting point for releasesSince.
    EXPECT_EQ(WhatsNew::previousRelease(), "0");
}

TEST(WhatsNew, NotesFollowTheLanguageWithEnglishForTheRest) {
    const WhatsNew::Release& newest = WhatsNew::all().front();
    const WhatsNew::Item& swipe = newest.items.front();
    // The index counts from the newest release, so a release added in front shifts it and this
    // line has to follow. The German text below belongs to the newest release's first note and
    // would change too.
    const WhatsNew::Item& older = WhatsNew::all().at(4).items.front();  // 4.0.16
    EXPECT_EQ(swipe.localizedText("de"),
              "Wische mit zwei Fingern seitlich über die geöffnete Notch, um zum nächsten oder "
              "vorherigen Tab zu wechseln.");
    EXPECT_EQ(older.localizedText("de"), older.en);
    // A region is dropped to reach Polish, but plain "pt" does not reach the "pt-BR" text and
    // falls back to English, as an unknown "el" does.
    EXPECT_EQ(swipe.localizedText("pl-PL"), swipe.pl);
    EXPECT_EQ(swipe.localizedText("el"), swipe.en);
    EXPECT_TRUE(swipe.localizedText("pt-BR").startsWith("Deslize"));
    EXPECT_EQ(swipe.localizedText("pt"), swipe.en);  // only exactly that code

    // Every translated note carries all twenty languages.
    for (const WhatsNew::Release& release : WhatsNew::all())
        for (const WhatsNew::Item& item : release.items)
            EXPECT_TRUE(item.other.isEmpty() || item.other.size() == 20) << item.en.toStdString();
}

// The window of notes since `last`, shown by version 4.2 once it is on
// screen; null when it did not come.
QQuickView* notesShownSince(const char* last) {
    QCoreApplication::setApplicationVersion("4.2");
    WhatsNew::show(last);
    QQuickView* window = WhatsNew::window();
    // A window that exists but never gets exposed is also reported as null, so callers have one
    // thing to assert.
    return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

TEST(WhatsNew, ReturnClosesTheWindow) {
    FakePlatform platform;
    QPointer<QQuickView> window = notesShownSince("4.1");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(texts(window->rootObject(), "note").size(), 3);
    // The key is meant for the focused item, so the window has to be active before Return is sent.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(WhatsNew::window(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "a closed window gives its view back";
}

// The bottom of the last note and the top of the button, in the window.
std::pair<double, double> lastNoteAndButton(QQuickItem* root) {
    QList<QQuickItem*> notes;
    // A std::function, because the lambda has to call itself. The walk is depth first, so the last
    // note found is the last one listed; there must be at least one.
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (item->objectName() == "note") notes << item;
        for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(root);
    QQuickItem* note = notes.last();
    QQuickItem* done = root->findChild<QQuickItem*>("done");
    return {note->mapToScene({0, note->height()}).y(), done->mapToScene({}).y()};
}

// The window is as tall as its notes: nothing is cut, nothing scrolls.
TEST(WhatsNew, TheWindowIsAsTallAsItsNotes) {
    FakePlatform platform;
    QQuickView* window = notesShownSince("4.0.16");
    ASSERT_NE(window, nullptr);
    QQuickItem* root = window->rootObject();
    EXPECT_EQ(texts(root, "note").size(), 6);
    // Window heights are whole pixels while the content's height may be a fraction, hence the
    // rounding.
    EXPECT_EQ(window->height(), qRound(root->implicitHeight()));
    QQuickItem* list = root->findChild<QQuickItem*>("list");
    EXPECT_FALSE(list->property("interactive").toBool());
    EXPECT_EQ(list->height(), list->property("contentHeight").toDouble());
    const auto [noteBottom, buttonTop] = lastNoteAndButton(root);
    EXPECT_LT(noteBottom, buttonTop);
}

// The application's icon, 72 points, heads the window above its title.
TEST(WhatsNew, TheIconHeadsTheWindow) {
    FakePlatform platform;
    QQuickView* window = notesShownSince("4.1.1");
    ASSERT_NE(window, nullptr);
    QQuickItem* root = window->rootObject();
    QQuickItem* icon = root->findChild<QQuickItem*>("appIcon");
    QQuickItem* title = root->findChild<QQuickItem*>("title");
    ASSERT_TRUE(icon && title);
    EXPECT_EQ(icon->property("iconSize").toDouble(), 72);
    // The 72 point picture sits in the middle of its item, which may be taller. In an item 80 high
    // it reaches from (80 - 72) / 2 = 4 to (80 + 72) / 2 = 76, and those edges are what the checks
    // compare.
    const double iconBottom = icon->mapToScene({0, (icon->height() + 72) / 2}).y();
    EXPECT_GE(icon->mapToScene({0, (icon->height() - 72) / 2}).y(), 30 - 0.5);
    EXPECT_LT(iconBottom, title->mapToScene({}).y());
    EXPECT_EQ(window->height(), qRound(root->implicitHeight()));
}

// Notes taller than the screen scroll in a window that stays on it, down
// to the last one.
TEST(WhatsNew, NotesTallerThanTheScreenScroll) {
    FakePlatform platform;
    // Starting from "0" takes in every release up to 4.2, the longest list there is.
    QQuickView* window = notesShownSince("0");
    ASSERT_NE(window, nullptr);
    QQuickItem* root = window->rootObject();
    const QRect room = window->screen()->availableGeometry();
    EXPECT_LE(window->height(), room.height());
    EXPECT_TRUE(room.contains(window->geometry()));
    EXPECT_EQ(window->height(), qRound(root->implicitHeight()));

    QQuickItem* list = root->findChild<QQuickItem*>("list");
    ASSERT_TRUE(list->property("interactive").toBool());
    // The furthest the list can scroll: content 1500 high in a list of 600 ends at 900. From there
    // the last note has to lie within the list, give or take half a pixel for rounding.
    const double end = list->property("contentHeight").toDouble() - list->height();
    list->setProperty("contentY", end);
    const auto [noteBottom, buttonTop] = lastNoteAndButton(root);
    EXPECT_LE(noteBottom, list->mapToScene({0, list->height()}).y() + 0.5);
    EXPECT_LT(noteBottom, buttonTop);
}

}  // namespace
