#include "companions/browser/TabsPanelModel.h"

#include <QUrl>
#include <QVariantMap>

#include "companions/writers/OfficeClipboard.h"

TabsPanelModel::TabsPanelModel(QObject* parent) : QObject(parent) {
    connect(&BrowserBridge::shared(), &BrowserBridge::pageChanged, this,
            &TabsPanelModel::tabsChanged);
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
                                {"current", hasPage && tab.url == front}});
    return list;
}

QString TabsPanelModel::countText() const {
    return tr("%1 kart").arg(m_tabs.size());
}

void TabsPanelModel::reload() {
    BrowserBridge::shared().tabList(this,
                                    [this](QList<BrowserBridge::Tab> tabs) { setTabs(tabs); });
}

void TabsPanelModel::activate(int row) {
    if (row >= 0 && row < m_tabs.size()) BrowserBridge::shared().activateTab(m_tabs.at(row));
}

void TabsPanelModel::closeDuplicates() {
    BrowserBridge::shared().closeDuplicateTabs(this, [this](std::optional<int> closed) {
        // Only Chromium's DevTools link names every tab's address.
        setMessage(closed ? tr("Zamknięto %1 powtórzonych kart").arg(*closed)
                          : tr("Nie udało się zamknąć kart – zamykanie działa w Chromium z "
                               "połączeniem DevTools"));
        reload();
    });
}

void TabsPanelModel::copyAllLinks() {
    OfficeClipboard::copy(linksText(m_tabs));
    setMessage(tr("Skopiowano %1 linków").arg(m_tabs.size()));
}

void TabsPanelModel::setMessage(const QString& message) {
    m_message = message;
    emit messageChanged();
}

void TabsPanelModel::setTabs(const QList<BrowserBridge::Tab>& tabs) {
    m_tabs = tabs;
    emit tabsChanged();
}
