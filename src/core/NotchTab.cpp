/*
 * Turns the tab enum into tokens, titles, icons and the tab lists built from stored text. One
 * table indexed by the enum value backs the lookups. visibleTabs takes its sequence from
 * orderedTabs, which parses the stored order and fills the gaps from defaultTabOrder, then drops
 * hidden tabs and those without a source.
 */
#include "core/NotchTab.h"

#include <QSet>
#include <array>

namespace NotchTab {

namespace {

struct TabInfo {
    const char* raw;
    const char* title;
    const char* icon;
};

// Indexed by Tab.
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

// The enum value is the index with no bounds check, so table rows and enumerators must keep the
// same order and number.
const TabInfo& info(Tab tab) {
    return kTabs[static_cast<size_t>(tab)];
}

// A comma list split without trimming; empty pieces dropped.
QStringList tokens(const QString& text) {
    // Spaces stay part of a token: "ai, tray" gives "ai" and " tray", and the second matches no
    // tab.
    return text.split(',', Qt::SkipEmptyParts);
}

bool sourcePresent(Tab tab, const Sources& sources) {
    switch (tab) {
        case Tab::Drives:
            return sources.drives;
        case Tab::Editors:
            return sources.editors;
        case Tab::Designers:
            return sources.designers;
        case Tab::Musicians:
            return sources.musicians;
        case Tab::Writers:
            return sources.writers;
        case Tab::Browser:
            return sources.browser;
        // These tabs depend on no outside source, so only the hidden list can remove them.
        default:
            return true;
    }
}

}  // namespace

const QList<Tab>& allTabs() {
    static const QList<Tab> tabs = [] {
        QList<Tab> out;
        for (size_t i = 0; i < kTabs.size(); ++i) out << static_cast<Tab>(i);
        return out;
    }();
    return tabs;
}

const QList<Tab>& defaultTabOrder() {
    // A tab left out here would show up only when the stored order names it, since orderedTabs
    // fills its gaps from this list.
    static const QList<Tab> order{
        Tab::Nook,      Tab::Drives,    Tab::Quick,   Tab::Radio,    Tab::Editors,  Tab::Designers,
        Tab::Musicians, Tab::Writers,   Tab::Browser, Tab::Calendar, Tab::Ai,       Tab::Tray,
        Tab::Send,      Tab::Clipboard, Tab::Tools,   Tab::Mirror,   Tab::Prompter, Tab::Settings};
    return order;
}

std::optional<Tab> tabFromRawValue(const QString& raw) {
    for (Tab tab : allTabs())
        if (raw == QLatin1String(info(tab).raw)) return tab;
    return std::nullopt;
}

QString rawValue(Tab tab) {
    return QString::fromLatin1(info(tab).raw);
}
QString title(Tab tab) {
    // Titles hold Polish letters and need UTF-8; tokens and icon names are plain ASCII.
    return QString::fromUtf8(info(tab).title);
}
QString icon(Tab tab) {
    return QString::fromLatin1(info(tab).icon);
}

bool isCompanionTab(Tab tab) {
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

QList<Tab> orderedTabs(const QString& tabOrder) {
    QList<Tab> out;
    for (const QString& token : tokens(tabOrder)) {
        const auto tab = tabFromRawValue(token);
        // Unknown tokens are skipped and a repeated one keeps its first place.
        // "radio,foo,settings,radio" yields just Radio here; the loop below then adds Nook,
        // Drives, Quick and so on, and Settings closes the list.
        if (tab && *tab != Tab::Settings && !out.contains(*tab)) out << *tab;
    }
    for (Tab tab : defaultTabOrder())
        if (tab != Tab::Settings && !out.contains(tab)) out << tab;
    out << Tab::Settings;
    return out;
}

QList<Tab> visibleTabs(const QString& hiddenTabs, const QString& tabOrder, const Sources& sources) {
    const QStringList hiddenList = tokens(hiddenTabs);
    // Hidden tokens are compared as text, so an unknown one simply matches nothing.
    const QSet<QString> hidden(hiddenList.begin(), hiddenList.end());
    QList<Tab> out;
    for (Tab tab : orderedTabs(tabOrder))
        if (tab == Tab::Settings ||
            (!hidden.contains(rawValue(tab)) && sourcePresent(tab, sources)))
            out << tab;
    return out;
}

}  // namespace NotchTab
