// The tab table and the ordered and visible tab lists of NotchState.
#include <QSet>
#include <array>

#include "companions/browser/BrowserBridge.h"
#include "companions/designers/PixelmatorBridge.h"
#include "companions/editors/FinalCutBridge.h"
#include "companions/musicians/LogicBridge.h"
#include "companions/writers/WritersBridge.h"
#include "drives/DriveMonitor.h"
#include "notch/NotchState.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

struct TabInfo {
    // The key under which the stored order and hidden lists name a tab. Renaming one makes the
    // entries already stored match nothing. It is read as Latin-1, unlike the title, which is
    // UTF-8 for its Polish letters.
    const char* raw;
    const char* title;
    const char* icon;
};

// Indexed by NotchState::Tab.
constexpr std::array<TabInfo, 18> kTabs{{
    {"nook", "Start", "house.fill"},
    {"calendar", "Kalendarz", "calendar"},
    {"ai", "AI", "sparkles"},
    {"drives", "Dyski", "externaldrive.fill"},
    {"quick", "Szybkie", "switch.2"},
    {"radio", "Radio", "dot.radiowaves.left.and.right"},
    {"editors", "Montażyści", "film.stack"},
    {"designers", "Graficy", "paintpalette.fill"},
    {"musicians", "Muzycy", "pianokeys"},
    {"writers", "Biuro", "briefcase.fill"},
    {"browser", "Internet", "globe"},
    {"tray", "Pliki", "tray.fill"},
    {"send", "Przerzuć", "tray.and.arrow.up.fill"},
    {"clipboard", "Schowek", "doc.on.clipboard.fill"},
    {"tools", "Narzędzia", "wrench.and.screwdriver.fill"},
    {"mirror", "Lusterko", "person.crop.square.fill"},
    {"prompter", "Prompter", "text.alignleft"},
    {"settings", "Ustawienia", "gearshape.fill"},
}};

// There is no range check: the value must be one of the tabs in the table.
const TabInfo& info(NotchState::Tab tab) {
    return kTabs[static_cast<size_t>(tab)];
}

// A comma list split without trimming; empty pieces dropped.
QStringList tokens(const QString& text) {
    return text.split(',', Qt::SkipEmptyParts);
}

}  // namespace

const QList<NotchState::Tab>& NotchState::allTabs() {
    // Tabs are made by counting the rows, so the enum must run from 0 without gaps in the order of
    // the table. The list is built once, and the reference returned stays valid.
    static const QList<Tab> tabs = [] {
        QList<Tab> out;
        for (size_t i = 0; i < kTabs.size(); ++i) out << static_cast<Tab>(i);
        return out;
    }();
    return tabs;
}

// Must name every tab: orderedTabs fills gaps from this list, so a tab missing here would appear
// only if the stored order named it.
const QList<NotchState::Tab>& NotchState::defaultTabOrder() {
    static const QList<Tab> order{
        Tab::Nook,      Tab::Drives,    Tab::Quick,   Tab::Radio,    Tab::Editors,  Tab::Designers,
        Tab::Musicians, Tab::Writers,   Tab::Browser, Tab::Calendar, Tab::Ai,       Tab::Tray,
        Tab::Send,      Tab::Clipboard, Tab::Tools,   Tab::Mirror,   Tab::Prompter, Tab::Settings};
    return order;
}

// The match is exact, including case: "Nook" finds nothing, and the caller has to handle the empty
// result.
std::optional<NotchState::Tab> NotchState::tabFromRawValue(const QString& raw) {
    for (Tab tab : allTabs())
        if (raw == QLatin1String(info(tab).raw)) return tab;
    return std::nullopt;
}

QString NotchState::rawValue(Tab tab) {
    return QString::fromLatin1(info(tab).raw);
}
QString NotchState::title(Tab tab) {
    return QString::fromUtf8(info(tab).title);
}
QString NotchState::icon(Tab tab) {
    return QString::fromLatin1(info(tab).icon);
}

// Drives isn't among these, although visibleTabs also drops it when its source is absent.
bool NotchState::isCompanionTab(Tab tab) {
    switch (tab) {
        case Tab::Editors:
        case Tab::Designers:
        case Tab::Musicians:
        case Tab::Writers:
        case Tab::Browser:
            return true;
        default:
            return false;
    }
}

// Whatever the text holds, the result has each default tab once, with Settings last.
// "send,nook,send,foo" gives Send, Nook, then Drives, Quick and the rest in default order.
QList<NotchState::Tab> NotchState::orderedTabs(const QString& tabOrder) {
    QList<Tab> out;
    for (const QString& token : tokens(tabOrder)) {
        const auto tab = tabFromRawValue(token);
        // Unknown names, repeats and Settings are skipped. As pieces aren't trimmed, "nook, send"
        // loses its place for Send, which then comes in with the default tabs.
        if (tab && *tab != Tab::Settings && !out.contains(*tab)) out << *tab;
    }
    // Tabs the stored order doesn't know, such as ones added after it was saved, still show up
    // this way.
    for (Tab tab : defaultTabOrder())
        if (tab != Tab::Settings && !out.contains(tab)) out << tab;
    out << Tab::Settings;
    return out;
}

// Empty texts hide nothing and give the default order, less the tabs whose source is absent.
QList<NotchState::Tab> NotchState::visibleTabs(const QString& hiddenTabs, const QString& tabOrder) {
    const QStringList hiddenList = tokens(hiddenTabs);
    const QSet<QString> hidden(hiddenList.begin(), hiddenList.end());
    // Read every source once, so that one call sees one moment.
    const bool hasDrives = !DriveMonitor::shared().drives().isEmpty();
    const bool editors = FinalCutBridge::shared().running();
    const bool designers = PixelmatorBridge::shared().running();
    const bool musicians = LogicBridge::shared().running();
    const bool writers = WritersBridge::shared().running();
    const bool browser = BrowserBridge::shared().running();

    auto sourcePresent = [&](Tab tab) {
        switch (tab) {
            case Tab::Drives:
                return hasDrives;
            case Tab::Editors:
                return editors;
            case Tab::Designers:
                return designers;
            case Tab::Musicians:
                return musicians;
            case Tab::Writers:
                return writers;
            case Tab::Browser:
                return browser;
            default:
                return true;
        }
    };
    QList<Tab> out;
    // Settings passes before the hidden list is asked, so the result is never empty.
    // NotchWindowController::showVisibleTab relies on this when it takes the first tab.
    for (Tab tab : orderedTabs(tabOrder))
        if (tab == Tab::Settings || (!hidden.contains(rawValue(tab)) && sourcePresent(tab)))
            out << tab;
    return out;
}

// Reads both settings anew on each call, so the tab strip's width follows a tab that was just
// hidden or whose application has quit.
QList<NotchState::Tab> NotchState::storedVisibleTabs() {
    const UserDefaults& defaults = Platform::get<UserDefaults>();
    return visibleTabs(defaults.stringValue("hiddenTabs"), defaults.stringValue("tabOrder"));
}
