/*
 * Keeps a list of the browser's open tabs and turns it into rows for the panel, into text for the
 * clipboard and into messages about the last action. Readings are asynchronous: reload asks the
 * bridge, and the answer passes through setTabs, which replaces the list, rebuilds the keyed rows
 * and signals the change. The mark of the current tab is not stored but compared with the front
 * page whenever rows are built, so a page change rebuilds them even without a new reading.
 */
#include "companions/browser/TabsPanelModel.h"

#include <QUrl>
#include <QVariantMap>
#include <algorithm>
#include <utility>

#include "companions/writers/OfficeClipboard.h"
#include "core/PolishNoun.h"
#include "core/Settings.h"

namespace {

bool hasAddress(const BrowserBridge::Tab& tab) {
    return !tab.url.isEmpty();
}

}  // namespace

TabsPanelModel::TabsPanelModel(QObject* parent) : QObject(parent) {
    // Remembered before any page signal can arrive, so that the first signal counts as a move only
    // if the address really differs.
    m_frontURL = BrowserBridge::shared().pageURL();
    connect(&BrowserBridge::shared(), &BrowserBridge::pageChanged, this,
            &TabsPanelModel::pageChanged);
    reload();
}

QString TabsPanelModel::linksText(const QList<BrowserBridge::Tab>& tabs) {
    QStringList lines;
    for (const BrowserBridge::Tab& tab : tabs)
        lines.append(tab.title + QStringLiteral(" – ") + tab.url);
    return lines.join(u'\n');
}

QString TabsPanelModel::siteOf(const QString& url) {
    const QUrl parsed(url);
    if (!parsed.isValid()) return {};
    return parsed.host().remove("www.");
}

QVariantList TabsPanelModel::tabs() const {
    const QString front = BrowserBridge::shared().pageURL();
    const bool hasPage = BrowserBridge::shared().page().has_value();
    QVariantList list;
    for (const BrowserBridge::Tab& tab : m_tabs)
        list.append(QVariantMap{{"id", tab.id},
                                {"host", siteOf(tab.url)},
                                {"text", tab.title.isEmpty() ? tab.url : tab.title},
                                {"url", tab.url},
                                {"current", hasPage && hasAddress(tab) && tab.url == front}});
    return list;
}

QString TabsPanelModel::countText() const {
    // The noun takes the Polish form that goes with the number.
    return polish::tabs.counted(m_tabs.size());
}

void TabsPanelModel::reload() {
    // One reading at a time; a request meanwhile reads once more after it,
    // since the first may have seen the browser before the change.
    if (m_reading) {
        m_readAgain = true;
        return;
    }
    m_reading = true;
    BrowserBridge::shared().tabList(this, [this](QList<BrowserBridge::Tab> tabs) {
        // The flag is cleared before the repeat below, since a reload called while it is still set
        // would only ask for another repeat. However many requests came during the reading, they
        // lead to one further reading.
        m_reading = false;
        setTabs(tabs);
        if (std::exchange(m_readAgain, false)) reload();
    });
}

void TabsPanelModel::activate(int row) {
    // The row comes from the view, so it is checked against the present list, which a reading may
    // have shortened.
    if (row >= 0 && row < m_tabs.size()) BrowserBridge::shared().activateTab(m_tabs.at(row));
}

void TabsPanelModel::closeDuplicates() {
    BrowserBridge::shared().closeDuplicateTabs(this, [this](std::optional<int> closed) {
        static const PolishNoun repeated{"powtórzoną kartę", "powtórzone karty",
                                         "powtórzonych kart"};
        // Only Chromium's DevTools link names every tab's address.
        setMessage(closed ? tr("Zamknięto %1").arg(repeated.counted(*closed))
                          : tr("Nie udało się zamknąć kart – zamykanie działa w Chromium z "
                               "połączeniem DevTools"));
        reload();
    });
}

QString TabsPanelModel::addressHint() {
    const BrowserBridge& bridge = BrowserBridge::shared();
    // Picks the hint by what stands in the way: first a browser other than Chrome, then the
    // setting being off, and last, with the setting on, a browser that has to be started with the
    // port.
    if (bridge.browser() != BrowserBridge::Browser::Chrome)
        return tr("%1 podaje adres tylko karty na wierzchu okna").arg(bridge.appName());
    // The settings row that turns the DevTools link on, by its title.
    if (!Settings::browserDevTools.value())
        return tr(
            "adresy wszystkich kart poda „Czytaj karty Chromium przez port DevTools” w "
            "Ustawieniach › Aktywności");
    return tr("adresy wszystkich kart poda Chromium uruchomiony z --remote-debugging-port=%1")
        .arg(Settings::browserDevToolsPort.value());
}

void TabsPanelModel::copyAllLinks() {
    QList<BrowserBridge::Tab> linked;
    std::copy_if(m_tabs.begin(), m_tabs.end(), std::back_inserter(linked), hasAddress);
    // With five tabs of which three have addresses, missing is 2: three lines are copied, and the
    // message gives both the three links and the two tabs left out, with the hint.
    const qsizetype missing = m_tabs.size() - linked.size();
    const QString without =
        missing ? tr("%1 bez adresu: %2").arg(polish::tabs.counted(missing), addressHint())
                : QString();
    // A list of nothing but titles would keep nothing of what was there.
    if (linked.isEmpty() && missing) {
        setMessage(tr("Nie skopiowano linków – %1").arg(without));
        return;
    }
    OfficeClipboard::copy(linksText(linked));
    const QString copied = tr("Skopiowano %1").arg(polish::links.counted(linked.size()));
    setMessage(missing ? copied + QStringLiteral(" · ") + without : copied);
}

void TabsPanelModel::setMessage(const QString& message) {
    m_message = message;
    emit messageChanged();
}

void TabsPanelModel::pageChanged() {
    const QString front = BrowserBridge::shared().pageURL();
    // Stores the new address and compares the old one in one step, so a signal for an unchanged
    // address does not start a reading.
    const bool moved = std::exchange(m_frontURL, front) != front;
    // Another page in front may be another tab, which only a new reading
    // tells while the list misses addresses.
    if (moved && !std::all_of(m_tabs.begin(), m_tabs.end(), hasAddress)) reload();
    // Done even when a reading was just started, as its answer may come later and the mark should
    // follow the page at once.
    showRows();
    emit tabsChanged();
}

void TabsPanelModel::showRows() {
    QList<KeyedListModel::Row> rows;
    // The tab's id is the key by which the row model matches old rows with new ones.
    for (const QVariant& tab : tabs()) rows.append({tab.toMap().value("id").toString(), tab});
    m_rows.setRows(rows);
}

void TabsPanelModel::setTabs(const QList<BrowserBridge::Tab>& tabs) {
    // The list must be replaced first, because showRows builds its rows from it.
    m_tabs = tabs;
    showRows();
    emit tabsChanged();
}
