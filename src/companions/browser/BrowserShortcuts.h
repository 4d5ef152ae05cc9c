#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "companions/browser/BrowserKinds.h"
#include "companions/common/CompanionAction.h"

// The browser's own shortcuts and those of the known sites, as buttons. The
// two tables hold the shortcuts as the browsers document them elsewhere
// (Command being the primary modifier); the lists made from them carry the
// keys of the browser followed here.
class BrowserShortcuts {
public:
    // A titled group of the command pad.
    struct Group {
        QString title;
        QList<CompanionAction> actions;
        bool operator==(const Group&) const = default;
    };

    // The browser table: "Nawigacja", then "Strona", whose first three rows
    // follow the browser.
    static QList<Group> browserShortcutGroups(BrowserKind browser);
    // The site table: none for an ordinary site.
    static QList<Group> siteShortcutGroups(SiteKind site);
    // The site's groups, then the browser's, in the keys of the browser.
    static QList<Group> padGroups(BrowserKind browser, SiteKind site);
    // The same as one list: the first action of an id is the one that counts.
    static QList<CompanionAction> allActions(BrowserKind browser, SiteKind site);
    static std::optional<CompanionAction> action(const QString& id, BrowserKind browser,
                                                 SiteKind site);
    // The four keys left of the cut-out and the two on its right.
    static std::pair<QList<CompanionAction>, QList<CompanionAction>> earBarActions(
        BrowserKind browser, SiteKind site);

    // The keys of the browser's rows as the browser on this system has them:
    // Control in place of Command, and its own keys where they differ. A row
    // the browser has no key for stays listed, unavailable.
    static QList<CompanionAction> forBrowser(QList<CompanionAction> actions, BrowserKind browser);

    // Keys that a page's text field would take as typing: site keys without
    // Command, Option or Control, on the sites that are read with the
    // keyboard focus on the page.
    static bool needsPageFocus(const CompanionAction& action);
};
