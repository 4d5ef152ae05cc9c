/*
 * Builds the lists of shortcut buttons for a browser and a site, and looks single shortcuts up in
 * them. The tables hold one set of keys; padGroups joins the site's groups with the browser's and
 * passes each group through forBrowser, which swaps in the keys that differ here. allActions,
 * action and earBarActions all draw on padGroups, so they agree on keys and availability, while
 * the two table methods return rows that have not been through that step. Ids tie the parts
 * together: an id changed in a table has to change in linuxKeys, earBarActions and needsPageFocus
 * too.
 */
#include "companions/browser/BrowserShortcuts.h"

#include <QHash>

#include "companions/common/KeyStroke.h"

namespace {

using namespace Modifier;
using Group = BrowserShortcuts::Group;

// The texts go through fromUtf8 because titles and hints hold Polish letters, arrows and a minus
// sign outside ASCII. Availability is not passed, so a row keeps the action type's own default
// until forBrowser changes it.
CompanionAction row(const char* id, const char* title, const char* icon, quint16 key, quint64 flags,
                    const char* hint) {
    return {QString::fromUtf8(id),  QString::fromUtf8(title), QString::fromUtf8(icon), key, flags,
            QString::fromUtf8(hint)};
}

// The host of the code-hosting site's web editor, shown on its button.
constexpr char kWebEditorHost[] = "github.dev";

// The key number and the hint describe the same key and have to change together, as one is sent
// and the other shown: 17 goes with T in br.newtab here and again in yt.theater. The command flag
// is written as Ctrl in the hints.
Group navigation() {
    return {"Nawigacja",
            {row("br.back", "Wstecz", "chevron.left", 33, command, "Ctrl+["),
             row("br.forward", "Naprzód", "chevron.right", 30, command, "Ctrl+]"),
             row("br.reload", "Odśwież", "arrow.clockwise", 15, command, "Ctrl+R"),
             row("br.newtab", "Nowa karta", "plus.square.on.square", 17, command, "Ctrl+T"),
             row("br.close", "Zamknij kartę", "xmark.square", 13, command, "Ctrl+W"),
             row("br.reopen", "Przywróć kartę", "arrow.uturn.backward.square", 17, command | shift,
                 "Ctrl+Shift+T"),
             row("br.address", "Pasek adresu", "link", 37, command, "Ctrl+L"),
             row("br.find", "Znajdź", "magnifyingglass", 3, command, "Ctrl+F")}};
}

// Firefox shares the second branch with Safari and gets its own keys later, in forBrowser. Its
// br.downloads starts here as 37 with command and option, "Ctrl+Alt+L", and ends as 16 with
// command and shift, "Ctrl+Shift+Y". Both branches use the ids br.tabs and br.downloads, so a
// lookup by either id works for each browser.
Group page(BrowserKind browser) {
    QList<CompanionAction> rows;
    if (browser == BrowserKind::Chrome)
        rows = {
            row("br.hardreload", "Odśwież mocno", "arrow.clockwise.circle", 15, command | shift,
                "Ctrl+Shift+R"),
            row("br.tabs", "Szukaj kart", "square.grid.2x2", 0, command | shift, "Ctrl+Shift+A"),
            row("br.downloads", "Pobrane", "arrow.down.circle", 38, command | shift,
                "Ctrl+Shift+J")};
    else
        rows = {row("br.reader", "Czytnik", "doc.plaintext", 15, command | shift, "Ctrl+Shift+R"),
                row("br.tabs", "Wszystkie karty", "square.grid.2x2", 42, command | shift,
                    "Ctrl+Shift+\\"),
                row("br.downloads", "Pobrane", "arrow.down.circle", 37, command | option,
                    "Ctrl+Alt+L")};
    // These rows are the same for each browser and are appended, so the three that depend on it
    // stay in front.
    rows << row("br.bookmark", "Zakładka", "bookmark", 2, command, "Ctrl+D")
         << row("br.zoomin", "Powiększ", "plus.magnifyingglass", 24, command, "Ctrl++")
         << row("br.zoomout", "Pomniejsz", "minus.magnifyingglass", 27, command, "Ctrl+-")
         << row("br.actual", "100%", "1.square", 29, command, "Ctrl+0")
         << row("br.print", "Drukuj / PDF", "printer", 35, command, "Ctrl+P");
    return {"Strona", rows};
}

// What forBrowser replaces in a row, all three together so that the hint keeps matching the key;
// id, title and icon stay as the table has them.
struct LinuxKey {
    quint16 key;
    quint64 flags;
    const char* hint;
};

// Where the browsers here differ from their keys elsewhere; a row mapped to
// none has no key.
const QHash<QString, std::optional<LinuxKey>>& linuxKeys(BrowserKind browser) {
    // A row that is missing here keeps its table key: br.reload stays 15 with command. Only the
    // differences need an entry. The maps are static because the function hands out references to
    // them.
    static const QHash<QString, std::optional<LinuxKey>> chromium = {
        {"br.back", LinuxKey{123, option, "Alt+←"}},
        {"br.forward", LinuxKey{124, option, "Alt+→"}},
        // Control+Shift+J opens the developer tools here.
        {"br.downloads", LinuxKey{38, command, "Ctrl+J"}},
    };
    // The entry without a value for br.tabs is not the same as no entry: it marks the row as
    // having no key in this browser, where a missing entry would leave it the table's
    // "Ctrl+Shift+\".
    static const QHash<QString, std::optional<LinuxKey>> firefox = {
        {"br.back", LinuxKey{123, option, "Alt+←"}},
        {"br.forward", LinuxKey{124, option, "Alt+→"}},
        {"br.reader", LinuxKey{15, command | option, "Ctrl+Alt+R"}},
        {"br.tabs", std::nullopt},
        {"br.downloads", LinuxKey{16, command | shift, "Ctrl+Shift+Y"}},
    };
    // An empty map rather than a temporary, as the returned reference has to outlive the call.
    static const QHash<QString, std::optional<LinuxKey>> none;
    switch (browser) {
        case BrowserKind::Chrome:
            return chromium;
        case BrowserKind::Firefox:
            return firefox;
        case BrowserKind::Safari:
            return none;
    }
    return none;
}

}  // namespace

// The order here is the order of the pad's last two pages, and the keys are still those of the
// table.
QList<Group> BrowserShortcuts::browserShortcutGroups(BrowserKind browser) {
    return {navigation(), page(browser)};
}

// Most rows have no modifier flags, so they are sent as plain letters, and a page with its focus
// in a text field would take them as typing; needsPageFocus picks out the sites where that is
// dealt with. Each group returned becomes one titled group of the pad, and an ordinary site adds
// none.
QList<Group> BrowserShortcuts::siteShortcutGroups(SiteKind site) {
    switch (site) {
        case SiteKind::Generic:
            return {};
        // The one site with two groups, so its shortcuts come as two lists of eight, playback
        // first and then the view.
        case SiteKind::Youtube:
            return {
                {"YouTube",
                 {row("yt.play", "Odtwórz", "playpause.fill", 40, 0, "K"),
                  row("yt.back10", "−10 s", "gobackward.10", 38, 0, "J"),
                  row("yt.fwd10", "+10 s", "goforward.10", 37, 0, "L"),
                  row("yt.next", "Następny", "forward.end.fill", 45, shift, "Shift+N"),
                  row("yt.prev", "Poprzedni", "backward.end.fill", 35, shift, "Shift+P"),
                  row("yt.restart", "Od początku", "arrow.counterclockwise", 29, 0, "0"),
                  row("yt.mute", "Wycisz", "speaker.slash.fill", 46, 0, "M"),
                  row("yt.captions", "Napisy", "captions.bubble", 8, 0, "C")}},
                {"Widok wideo",
                 {row("yt.full", "Pełny ekran", "arrow.up.left.and.arrow.down.right", 3, 0, "F"),
                  row("yt.theater", "Tryb kinowy", "rectangle.expand.vertical", 17, 0, "T"),
                  row("yt.mini", "Miniodtwarzacz", "pip", 34, 0, "I"),
                  row("yt.search", "Szukaj", "magnifyingglass", 44, 0, "/"),
                  row("yt.slower", "Wolniej", "tortoise", 43, shift, "<"),
                  row("yt.faster", "Szybciej", "hare", 47, shift, ">"),
                  row("yt.back5", "−5 s", "gobackward.5", 123, 0, "←"),
                  row("yt.fwd5", "+5 s", "goforward.5", 124, 0, "→")}}};
        case SiteKind::Netflix:
            return {
                {"Netflix",
                 {row("nf.play", "Odtwórz", "playpause.fill", 49, 0, "Space"),
                  row("nf.back10", "−10 s", "gobackward.10", 123, 0, "←"),
                  row("nf.fwd10", "+10 s", "goforward.10", 124, 0, "→"),
                  row("nf.skip", "Pomiń intro", "forward.frame.fill", 1, 0, "S"),
                  row("nf.mute", "Wycisz", "speaker.slash.fill", 46, 0, "M"),
                  row("nf.louder", "Głośniej", "speaker.wave.3.fill", 126, 0, "↑"),
                  row("nf.quieter", "Ciszej", "speaker.wave.1.fill", 125, 0, "↓"),
                  row("nf.full", "Pełny ekran", "arrow.up.left.and.arrow.down.right", 3, 0, "F")}}};
        case SiteKind::X:
            return {{"X",
                     {row("x.prev", "Poprzedni post", "chevron.up", 40, 0, "K"),
                      row("x.next", "Następny post", "chevron.down", 38, 0, "J"),
                      row("x.like", "Polub", "heart", 37, 0, "L"),
                      row("x.reply", "Odpowiedz", "arrowshape.turn.up.left", 15, 0, "R"),
                      row("x.repost", "Podaj dalej", "arrow.2.squarepath", 17, 0, "T"),
                      row("x.bookmark", "Zapisz post", "bookmark", 11, 0, "B"),
                      row("x.new", "Nowy post", "square.and.pencil", 45, 0, "N"),
                      row("x.search", "Szukaj", "magnifyingglass", 44, 0, "/")}}};
        case SiteKind::Github: {
            // The title is put together from the host constant, so the row is made with an empty
            // title and filled in before the list below takes it.
            CompanionAction editor =
                row("gh.dev", "", "chevron.left.forwardslash.chevron.right", 47, 0, ".");
            editor.title = QStringLiteral("Edytor ") + QString::fromLatin1(kWebEditorHost);
            return {{"GitHub",
                     {row("gh.files", "Szukaj pliku", "doc.text.magnifyingglass", 17, 0, "T"),
                      row("gh.search", "Szukaj", "magnifyingglass", 44, 0, "/"), editor,
                      row("gh.branch", "Gałąź", "arrow.triangle.branch", 13, 0, "W"),
                      row("gh.permalink", "Stały link", "link", 16, 0, "Y"),
                      row("gh.blame", "Blame", "person.text.rectangle", 11, 0, "B"),
                      row("gh.line", "Idź do linii", "number", 37, 0, "L"),
                      row("gh.help", "Skróty", "keyboard", 44, shift, "?")}}};
        }
        // The id fb.like is also looked up by FacebookReactions, which performs this row for a
        // plain like; under another id the like would go through the reaction picker instead.
        case SiteKind::Facebook:
            return {{"Facebook",
                     {row("fb.prev", "Poprzedni post", "chevron.up", 40, 0, "K"),
                      row("fb.next", "Następny post", "chevron.down", 38, 0, "J"),
                      row("fb.like", "Polub", "hand.thumbsup", 37, 0, "L"),
                      row("fb.comment", "Komentuj", "bubble.left", 8, 0, "C"),
                      row("fb.share", "Udostępnij", "arrowshape.turn.up.right", 1, 0, "S"),
                      row("fb.new", "Nowy post", "square.and.pencil", 35, 0, "P"),
                      row("fb.search", "Szukaj", "magnifyingglass", 44, 0, "/"),
                      row("fb.help", "Skróty", "keyboard", 44, shift, "?")}}};
        // ig.reload carries the same key and flag as br.reload. It has its own id, so entries in
        // linuxKeys for br rows do not reach it.
        case SiteKind::Instagram:
            return {{"Instagram",
                     {row("ig.prev", "Poprzedni", "chevron.left", 123, 0, "←"),
                      row("ig.next", "Następny", "chevron.right", 124, 0, "→"),
                      row("ig.pause", "Pauza", "playpause.fill", 49, 0, "Space"),
                      row("ig.close", "Zamknij", "xmark", 53, 0, "esc"),
                      row("ig.up", "Wyżej", "arrow.up", 116, 0, "⇞"),
                      row("ig.down", "Niżej", "arrow.down", 121, 0, "⇟"),
                      row("ig.top", "Na górę", "arrow.up.to.line", 115, 0, "Home"),
                      row("ig.reload", "Odśwież", "arrow.clockwise", 15, command, "Ctrl+R")}}};
    }
    return {};
}

// Site groups come first, which makes them the first pages. On YouTube in Firefox the result is
// YouTube, Widok wideo, Nawigacja, Strona; on an ordinary site only the last two remain. Site rows
// pass through forBrowser as well but come out unchanged, since linuxKeys names only ids that
// begin with "br.".
QList<Group> BrowserShortcuts::padGroups(BrowserKind browser, SiteKind site) {
    QList<Group> groups = siteShortcutGroups(site) + browserShortcutGroups(browser);
    for (Group& group : groups) group.actions = forBrowser(group.actions, browser);
    return groups;
}

// Flattening keeps the order of the groups, so site rows stand before the browser's.
QList<CompanionAction> BrowserShortcuts::allActions(BrowserKind browser, SiteKind site) {
    QList<CompanionAction> actions;
    for (const Group& group : padGroups(browser, site)) actions += group.actions;
    return actions;
}

// Finds ids of the given site and browser only: fb.like is found on Facebook and gives none on an
// ordinary site. A row without a key in the browser is still returned, with available false and an
// empty hint.
std::optional<CompanionAction> BrowserShortcuts::action(const QString& id, BrowserKind browser,
                                                        SiteKind site) {
    for (const CompanionAction& action : allActions(browser, site))
        if (action.id == id) return action;
    return std::nullopt;
}

// Only ids are chosen here; the actions come from allActions, so the bar shows the same keys as
// the pad. The first list is the left side, the second the right.
std::pair<QList<CompanionAction>, QList<CompanionAction>> BrowserShortcuts::earBarActions(
    BrowserKind browser, SiteKind site) {
    std::pair<QStringList, QStringList> ids;
    switch (site) {
        case SiteKind::Generic:
            // Chrome has no br.reader row, and Firefox has no key for br.tabs, so this slot
            // depends on the browser to hold a row that works.
            ids = {{"br.back", "br.forward", "br.reload", "br.find"},
                   {browser == BrowserKind::Chrome ? "br.tabs" : "br.reader", "br.newtab"}};
            break;
        case SiteKind::Youtube:
            ids = {{"yt.back10", "yt.play", "yt.fwd10", "yt.next"}, {"yt.mute", "yt.full"}};
            break;
        case SiteKind::Netflix:
            ids = {{"nf.back10", "nf.play", "nf.fwd10", "nf.skip"}, {"nf.mute", "nf.full"}};
            break;
        case SiteKind::X:
            ids = {{"x.prev", "x.next", "x.like", "x.reply"}, {"x.new", "x.search"}};
            break;
        case SiteKind::Github:
            // Site and browser ids may be mixed, because the table searched below holds the rows
            // of both.
            ids = {{"br.back", "gh.files", "gh.search", "gh.dev"}, {"gh.permalink", "gh.branch"}};
            break;
        case SiteKind::Facebook:
            ids = {{"fb.prev", "fb.next", "fb.like", "fb.comment"}, {"fb.share", "fb.search"}};
            break;
        case SiteKind::Instagram:
            ids = {{"ig.prev", "ig.pause", "ig.next", "ig.close"}, {"br.back", "ig.down"}};
            break;
    }
    // The lookup takes pages of actions, so the whole list is passed as a single page.
    const CompanionActionPages table = {allActions(browser, site)};
    return {actionsForIDs(ids.first, table), actionsForIDs(ids.second, table)};
}

// Works on its own copy of the list, matching rows by id and keeping their number and order. For
// Safari the table keys already apply, so the list goes back as it came.
QList<CompanionAction> BrowserShortcuts::forBrowser(QList<CompanionAction> actions,
                                                    BrowserKind browser) {
    if (browser == BrowserKind::Safari) return actions;
    const auto& keys = linuxKeys(browser);
    for (CompanionAction& action : actions) {
        // A plain value lookup would give an empty optional both for an id that is not listed and
        // for one listed without a key. The iterator tells them apart: the first leaves the row
        // alone, the second makes it unavailable.
        const auto it = keys.constFind(action.id);
        if (it != keys.constEnd()) {
            if (!*it) {
                // Key and flags keep their table values here, so available is what tells that the
                // row must not be sent.
                action.available = false;
                action.hint.clear();
                continue;
            }
            action.key = (*it)->key;
            action.flags = (*it)->flags;
            action.hint = QString::fromUtf8((*it)->hint);
        }
    }
    return actions;
}

// Shift does not count as a modifier here, since a shifted key still types a character: gh.help,
// 44 with shift for "?", needs the focus on the page just as x.like does. A row such as br.find is
// ruled out by its command flag, and yt.play by its prefix.
bool BrowserShortcuts::needsPageFocus(const CompanionAction& action) {
    if (action.flags & (command | option | control)) return false;
    return action.id.startsWith("fb.") || action.id.startsWith("x.") || action.id.startsWith("gh.");
}
