/*
 * Pins down the shortcut tables by what lookups return for a browser and a site. Groups are
 * checked for titles and size, single actions for keys, flags, hint and availability, and the ear
 * bars for the ids they pick and the table each comes from. The last test covers which actions
 * need the page to have focus. Actions are found by string id, whose prefix, such as "br." or
 * "gh.", tells the browser's rows from a site's.
 */
#include <gtest/gtest.h>

#include "companions/browser/BrowserShortcuts.h"
#include "companions/common/KeyStroke.h"
#include "support/QtPrinters.h"

namespace {

using Group = BrowserShortcuts::Group;
using namespace Modifier;

// Reduces actions to their ids in the same order, so comparing two lists also checks the order on
// the bar.
QStringList ids(const QList<CompanionAction>& actions) {
    QStringList list;
    for (const CompanionAction& action : actions) list.append(action.id);
    return list;
}

TEST(BrowserShortcuts, EveryTableHasItsGroupsOfEight) {
    for (const BrowserKind browser :
         {BrowserKind::Safari, BrowserKind::Chrome, BrowserKind::Firefox}) {
        const QList<Group> groups = BrowserShortcuts::browserShortcutGroups(browser);
        // Has to stop the test on failure, since the next lines index both groups.
        ASSERT_EQ(groups.size(), 2);
        EXPECT_EQ(groups[0].title, "Nawigacja");
        EXPECT_EQ(groups[1].title, "Strona");
        for (const Group& group : groups) EXPECT_EQ(group.actions.size(), 8);
    }
    // Titles are listed in the order the groups must come. Generic expects no groups at all, and
    // Youtube is the one site here with two.
    const std::pair<SiteKind, QStringList> sites[] = {
        {SiteKind::Generic, {}},
        {SiteKind::Youtube, {"YouTube", "Widok wideo"}},
        {SiteKind::Netflix, {"Netflix"}},
        {SiteKind::X, {"X"}},
        {SiteKind::Github, {"GitHub"}},
        {SiteKind::Facebook, {"Facebook"}},
        {SiteKind::Instagram, {"Instagram"}},
    };
    for (const auto& [site, titles] : sites) {
        // Collecting the titles and comparing them once catches a missing, extra or reordered
        // group, which the size check inside the loop would not.
        QStringList found;
        for (const Group& group : BrowserShortcuts::siteShortcutGroups(site)) {
            found.append(group.title);
            EXPECT_EQ(group.actions.size(), 8) << group.title.toStdString();
        }
        EXPECT_EQ(found, titles);
    }
    const auto editor = BrowserShortcuts::action("gh.dev", BrowserKind::Chrome, SiteKind::Github);
    EXPECT_EQ(editor->title, "Edytor github.dev");
}

TEST(BrowserShortcuts, TheSameIdHasEachBrowsersOwnKeys) {
    // An unavailable action is still found and still carries a key: "br.tabs" in Firefox has the
    // same 42 and flags as in Safari, and only the empty hint and the false flag tell them apart.
    // Nor does key 0 mean "none", as Chrome's "br.tabs" uses it with the hint Ctrl+Shift+A.
    struct Case {
        BrowserKind browser;
        const char* id;
        quint16 key;
        quint64 flags;
        const char* hint;
        bool available;
    };
    const Case cases[] = {
        // The tables as written elsewhere.
        {BrowserKind::Safari, "br.tabs", 42, command | shift, "Ctrl+Shift+\\", true},
        {BrowserKind::Safari, "br.back", 33, command, "Ctrl+[", true},
        // Chromium here: Control, and its own keys for going back and downloads.
        {BrowserKind::Chrome, "br.tabs", 0, command | shift, "Ctrl+Shift+A", true},
        {BrowserKind::Chrome, "br.back", 123, option, "Alt+←", true},
        {BrowserKind::Chrome, "br.downloads", 38, command, "Ctrl+J", true},
        {BrowserKind::Chrome, "br.zoomout", 27, command, "Ctrl+-", true},
        // Firefox: the reader and downloads by its keys; no key for all tabs.
        {BrowserKind::Firefox, "br.reader", 15, command | option, "Ctrl+Alt+R", true},
        {BrowserKind::Firefox, "br.downloads", 16, command | shift, "Ctrl+Shift+Y", true},
        {BrowserKind::Firefox, "br.tabs", 42, command | shift, "", false},
        {BrowserKind::Firefox, "br.reload", 15, command, "Ctrl+R", true},
    };
    for (const Case& c : cases) {
        // Generic adds no site groups, so these ids must be found among the browser's own rows.
        const auto action = BrowserShortcuts::action(c.id, c.browser, SiteKind::Generic);
        // Guards the dereferences below; a missing id ends the whole test, not just this case.
        ASSERT_TRUE(action) << c.id;
        EXPECT_EQ(action->key, c.key) << c.id;
        EXPECT_EQ(action->flags, c.flags) << c.id;
        // The hints hold characters outside ASCII, such as the arrow in "Alt+←", so the bytes are
        // decoded explicitly as UTF-8.
        EXPECT_EQ(action->hint, QString::fromUtf8(c.hint)) << c.id;
        EXPECT_EQ(action->available, c.available) << c.id;
    }
    // A site's key with the primary modifier reads the browser's way too.
    EXPECT_EQ(BrowserShortcuts::action("ig.reload", BrowserKind::Chrome, SiteKind::Instagram)->hint,
              "Ctrl+R");
    // A site's id is found only when that site is asked for, so the same lookup with Generic gives
    // an empty optional.
    EXPECT_FALSE(BrowserShortcuts::action("yt.play", BrowserKind::Chrome, SiteKind::Generic));
}

TEST(BrowserShortcuts, EarBarsTakeTheirIdsFromBothTables) {
    struct Case {
        BrowserKind browser;
        SiteKind site;
        QStringList left;
        QStringList right;
    };
    // Both lists are compared in order. Without a site, Safari and Chrome differ in one slot,
    // "br.reader" against "br.tabs"; with a site, the bar may mix both tables, as Github's does by
    // starting with "br.back".
    const Case cases[] = {
        {BrowserKind::Safari,
         SiteKind::Generic,
         {"br.back", "br.forward", "br.reload", "br.find"},
         {"br.reader", "br.newtab"}},
        {BrowserKind::Chrome,
         SiteKind::Generic,
         {"br.back", "br.forward", "br.reload", "br.find"},
         {"br.tabs", "br.newtab"}},
        {BrowserKind::Chrome,
         SiteKind::Github,
         {"br.back", "gh.files", "gh.search", "gh.dev"},
         {"gh.permalink", "gh.branch"}},
        {BrowserKind::Firefox,
         SiteKind::Instagram,
         {"ig.prev", "ig.pause", "ig.next", "ig.close"},
         {"br.back", "ig.down"}},
        {BrowserKind::Chrome,
         SiteKind::Youtube,
         {"yt.back10", "yt.play", "yt.fwd10", "yt.next"},
         {"yt.mute", "yt.full"}},
    };
    for (const Case& c : cases) {
        const auto [left, right] = BrowserShortcuts::earBarActions(c.browser, c.site);
        EXPECT_EQ(ids(left), c.left);
        EXPECT_EQ(ids(right), c.right);
    }
    // The browser's row, not a site's, for a "br." id on a site's bar.
    const auto [left, right] =
        BrowserShortcuts::earBarActions(BrowserKind::Chrome, SiteKind::Github);
    // The flags show which row was used: Chrome's "br.back" has option, whereas Safari's has
    // command.
    EXPECT_EQ(left[0].flags, option);
}

TEST(BrowserShortcuts, OnlyPlainKeysOfTheSitesReadByKeyboardLeaveAField) {
    // The prefix alone does not decide it by being a site's: plain "x.", "fb." and "gh." keys need
    // the page, while "yt.", "nf." and "ig." ones do not, and neither do the browser's own.
    const std::pair<const char*, bool> cases[] = {
        {"x.like", true},   {"fb.next", true},    {"gh.help", true},  {"gh.files", true},
        {"yt.play", false}, {"nf.play", false},   {"ig.next", false}, {"br.back", false},
        {"br.find", false}, {"ig.reload", false},
    };
    for (const auto& [id, needs] : cases) {
        // The cases don't name their site, so each id is tried on the sites in turn and the first
        // match is kept. The optional starts empty for every id, or an earlier match would be
        // tested again.
        std::optional<CompanionAction> action;
        for (const SiteKind site : {SiteKind::X, SiteKind::Facebook, SiteKind::Github,
                                    SiteKind::Youtube, SiteKind::Netflix, SiteKind::Instagram})
            if (!action) action = BrowserShortcuts::action(id, BrowserKind::Chrome, site);
        ASSERT_TRUE(action) << id;
        EXPECT_EQ(BrowserShortcuts::needsPageFocus(*action), needs) << id;
    }
}

}  // namespace
