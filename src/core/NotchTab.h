#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// The tabs of the expanded panel with their tokens, titles, symbols and
// orders. Kept apart from the notch state so that the widgets, activities and
// companions that name a tab need nothing else of the notch.
namespace NotchTab {
Q_NAMESPACE

// In declaration order.
enum class Tab {
    Nook,
    Calendar,
    Ai,
    Drives,
    Quick,
    Radio,
    Editors,
    Designers,
    Musicians,
    Writers,
    Browser,
    Tray,
    Send,
    Clipboard,
    Tools,
    Mirror,
    Prompter,
    Settings,
};
Q_ENUM_NS(Tab)

const QList<Tab>& allTabs();
const QList<Tab>& defaultTabOrder();
// The tab whose token is exactly `raw` (case-sensitive, untrimmed).
std::optional<Tab> tabFromRawValue(const QString& raw);
QString rawValue(Tab tab);
QString title(Tab tab);
QString icon(Tab tab);
bool isCompanionTab(Tab tab);

// Every tab once: those named by the "tabOrder" text first, then the rest in
// the default order, settings last.
QList<Tab> orderedTabs(const QString& tabOrder);

// Which tabs whose source may be missing have it now.
struct Sources {
    bool drives = false;
    bool editors = false;
    bool designers = false;
    bool musicians = false;
    bool writers = false;
    bool browser = false;
};

// The ordered tabs that can be shown: not hidden (settings always is), and
// drives or a companion tab only while its source is there.
QList<Tab> visibleTabs(const QString& hiddenTabs, const QString& tabOrder, const Sources& sources);

}  // namespace NotchTab
