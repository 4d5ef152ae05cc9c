/*
 * Keeps the widget boards in memory, fills them from the stored setting or the default table, and
 * writes them back after an edit. Loading parses the stored texts, completes absent tabs, runs two
 * migrations that each happen once, and lays the debug boards on top last. The edit methods change
 * m_layouts first, then emit layoutsChanged, then save, so listeners already read the new boards.
 * Loading and saving both hold the follower's owning() guard while they touch the setting.
 */
#include "widgets/WidgetStore.h"

#include <QSet>

#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

using Tab = NotchTab::Tab;
using W = NookWidget::Kind;

// The stored layouts: a dictionary of texts by tab name. Anything else was not
// written by us and counts as absent.
std::optional<QVariantMap> storedLayouts(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariantMap map = value.toMap();
    // One entry that is not a text rejects the whole map, and load then starts from the defaults.
    // An empty map passes, and each tab then counts as missing.
    for (const QVariant& list : map)
        if (list.typeId() != QMetaType::QString) return std::nullopt;
    return map;
}

}  // namespace

WidgetStore::WidgetStore(QObject* parent) : QObject(parent) {
    // Only this first load may write completed boards back; the reload below passes false.
    load(true);
    // Boards changed in the file by another program, or by hand, are shown
    // and are what the next change here starts from.
    m_settings.follow({&Settings::widgetLayouts, &Settings::debugWidgets}, this, [this] {
        // load clears and rebuilds m_layouts, so the old boards are copied first. A change in the
        // settings that parses to the same boards emits nothing.
        const Layouts before = m_layouts;
        load(false);
        if (m_layouts != before) emit layoutsChanged();
    });
}

WidgetStore& WidgetStore::shared() {
    return ServiceRegistry::get<WidgetStore>();
}

// The order matters: tabContaining returns the first match in it, and load fills missing tabs in
// it, so an earlier tab gets its defaults first.
const QList<Tab>& WidgetStore::widgetTabs() {
    static const QList<Tab> tabs{Tab::Nook, Tab::Quick, Tab::Calendar,  Tab::Ai,
                                 Tab::Tray, Tab::Send,  Tab::Clipboard, Tab::Tools};
    return tabs;
}

const WidgetStore::Layouts& WidgetStore::defaultLayouts() {
    static const Layouts layouts{
        {Tab::Nook, {W::Music, W::Stats, W::Weather, W::Todo}},
        {Tab::Quick, {W::Toggles, W::Network, W::Batteries}},
        {Tab::Calendar, {W::Today, W::Agenda, W::Calendar}},
        {Tab::Ai, {W::Assistant}},
        {Tab::Tray, {W::Tray}},
        {Tab::Send, {W::Send}},
        {Tab::Clipboard, {W::Clipboard}},
        {Tab::Tools, {W::Notes, W::Focus, W::Apps, W::Volume}},
    };
    return layouts;
}

void WidgetStore::load(bool completeStored) {
    // Held until the function returns, so the saves made by the migrations run under it too.
    const auto own = m_settings.owning();
    m_layouts.clear();
    bool incomplete = false;
    if (const auto stored = storedLayouts(Settings::widgetLayouts.raw())) {
        for (Tab tab : widgetTabs())
            m_layouts[tab] = parseWidgetList(stored->value(NotchTab::rawValue(tab)).toString());
        // Only a missing key brings a tab's defaults, less what is placed by then.
        for (Tab tab : widgetTabs()) {
            // A board the user emptied is saved with its key and an empty text, so it does not get
            // its defaults back.
            if (stored->contains(NotchTab::rawValue(tab))) continue;
            incomplete = true;
            QList<W> list;
            for (W widget : defaultLayouts().value(tab))
                if (!isHeld(widget)) list << widget;
            m_layouts[tab] = list;
        }
    } else {
        incomplete = true;
        m_layouts = defaultLayouts();
        // The single board of earlier versions.
        if (const auto legacy = Settings::legacyNookWidgets.stored()) {
            const QList<W> nook = parseWidgetList(*legacy);
            // Widgets of the old board leave the default boards first, so none ends up in two
            // places. An old board of Music and Notes leaves Tools with Focus, Apps and Volume,
            // and Nook with just those two.
            for (Tab tab : widgetTabs())
                m_layouts[tab].removeIf([&](W widget) { return nook.contains(widget); });
            m_layouts[Tab::Nook] = nook;
        }
    }
    // This runs before the month migration, so a calendar board without the month widget does not
    // get the today page: the check inside needs both the month and the agenda.
    migrateTodayPage();
    migrateMonthWidget();
    // What another program wrote is read as well as it can be, not written
    // over.
    if (incomplete && completeStored) save();
    applyDebugOverride();
}

// Once per account: the calendar board gains the today page before the
// agenda and the month.
void WidgetStore::migrateTodayPage() {
    if (Settings::todayPageMigrated.value()) return;
    // Marked before the checks, so a board that does not qualify now is not tried again at a later
    // load.
    Settings::todayPageMigrated.set(true);
    QList<W>& calendar = m_layouts[Tab::Calendar];
    if (!calendar.contains(W::Calendar) || !calendar.contains(W::Agenda) || isHeld(W::Today))
        return;
    // Other widgets keep their order between the today page and the agenda: Agenda, Weather,
    // Calendar becomes Today, Weather, Agenda, Calendar.
    QList<W> list{W::Today};
    for (W widget : calendar)
        if (widget != W::Calendar && widget != W::Agenda) list << widget;
    list << W::Agenda << W::Calendar;
    calendar = list;
    save();
}

// Once per account: the month widget comes back to the calendar board when
// no board holds it.
void WidgetStore::migrateMonthWidget() {
    if (Settings::monthBackMigrated.value()) return;
    // Marked even when the widget is already on a board, so a user who removes it later does not
    // get it back.
    Settings::monthBackMigrated.set(true);
    if (isHeld(W::Calendar)) return;
    m_layouts[Tab::Calendar] << W::Calendar;
    save();
}

void WidgetStore::applyDebugOverride() {
    const auto text = Settings::debugWidgets.stored();
    if (!text) return;
    for (const QString& piece : text->split(';', Qt::SkipEmptyParts)) {
        const qsizetype eq = piece.indexOf('=');
        // Skips a piece without "=", without a tab name or without a list. In "nook=music,apps" eq
        // is 4, which gives "nook" and "music,apps". Tabs that are not named keep their loaded
        // boards.
        if (eq <= 0 || eq == piece.size() - 1) continue;
        if (const auto tab = NotchTab::tabFromRawValue(piece.left(eq)))
            m_layouts[*tab] = parseWidgetList(piece.mid(eq + 1));
    }
}

void WidgetStore::save() const {
    // With a debug text stored, m_layouts may hold debug boards, and writing them would replace
    // the user's own.
    if (Settings::debugWidgets.stored()) return;
    QVariantMap map;
    for (auto it = m_layouts.begin(); it != m_layouts.end(); ++it) {
        QStringList names;
        for (W widget : it.value()) names << NookWidget::rawValue(widget);
        map.insert(NotchTab::rawValue(it.key()), names.join(','));
    }
    const auto own = m_settings.owning();
    Settings::widgetLayouts.set(map);
}

void WidgetStore::setLayouts(const Layouts& layouts) {
    if (m_layouts == layouts) return;
    m_layouts = layouts;
    emit layoutsChanged();
}

QList<W> WidgetStore::widgets(Tab tab) const {
    return m_layouts.value(tab);
}

// Widgets held by other tabs are included; add moves such a widget over.
QList<W> WidgetStore::available(Tab tab) const {
    const QList<W> held = widgets(tab);
    QList<W> out;
    for (W widget : NookWidget::allCases())
        if (!held.contains(widget)) out << widget;
    return out;
}

bool WidgetStore::isHeld(W widget) const {
    for (const QList<W>& list : m_layouts)
        if (list.contains(widget)) return true;
    return false;
}

// Goes through widgetTabs because a QHash has no fixed order, so the answer stays the same when
// two boards hold the widget.
std::optional<Tab> WidgetStore::tabContaining(W widget) const {
    for (Tab tab : widgetTabs())
        if (widgets(tab).contains(widget)) return tab;
    return std::nullopt;
}

Tab WidgetStore::dropTarget() const {
    const auto named = NookWidget::initRawValue(Settings::lastDropWidget.value());
    // An unknown name is treated as the tray. A known widget that is on no board falls through to
    // the tray's board on the next line.
    auto tab = tabContaining(named.value_or(W::Tray));
    if (!tab) tab = tabContaining(W::Tray);
    return tab.value_or(Tab::Tray);
}

void WidgetStore::add(W widget, Tab tab) {
    // The target tab is cleared as well, so adding a widget it already holds moves it to the end
    // instead of doubling it.
    for (Tab board : widgetTabs()) {
        auto it = m_layouts.find(board);
        if (it != m_layouts.end()) it->removeAll(widget);
    }
    m_layouts[tab] << widget;
    emit layoutsChanged();
    save();
}

void WidgetStore::remove(W widget, Tab tab) {
    auto it = m_layouts.find(tab);
    if (it != m_layouts.end() && it->removeAll(widget) > 0) emit layoutsChanged();
    save();
}

void WidgetStore::move(W widget, Tab tab, int offset) {
    auto it = m_layouts.find(tab);
    if (it == m_layouts.end()) return;
    const qsizetype i = it->indexOf(widget);
    const qsizetype j = i + offset;
    // i needs its own check: a widget not on the board gives -1, and an offset of 1 would turn
    // that into a valid j of 0.
    if (i < 0 || j < 0 || j >= it->size()) return;
    it->swapItemsAt(i, j);
    emit layoutsChanged();
    save();
}
