/*
 * Reads and writes the hidden tabs and the tab order as comma-joined texts. Nothing is cached:
 * each call parses the settings afresh, and each change writes a whole text back.
 */
#include "settings/TabListSettings.h"

#include <QStringList>
#include <algorithm>

#include "core/Settings.h"

namespace TabListSettings {

QSet<QString> hiddenTabSet() {
    const QStringList parts = Settings::hiddenTabs.value().split(',', Qt::SkipEmptyParts);
    return QSet<QString>(parts.begin(), parts.end());
}

QList<NotchTab::Tab> listedTabs() {
    QList<NotchTab::Tab> tabs = NotchTab::orderedTabs(Settings::tabOrder.value());
    tabs.removeAll(NotchTab::Tab::Settings);
    return tabs;
}

void toggleHidden(NotchTab::Tab tab) {
    QSet<QString> hidden = hiddenTabSet();
    const QString raw = NotchTab::rawValue(tab);
    // remove() tells whether the token was there, so one call both tests and shows the tab.
    // Sorting is needed because QSet has no fixed order: adding "c" to "b,a" stores "a,b,c".
    if (!hidden.remove(raw)) hidden.insert(raw);
    QStringList sorted(hidden.begin(), hidden.end());
    std::sort(sorted.begin(), sorted.end());
    Settings::hiddenTabs.set(sorted.join(','));
}

void encodeTabs(const QList<NotchTab::Tab>& tabs) {
    QStringList raw;
    for (NotchTab::Tab tab : tabs) raw << NotchTab::rawValue(tab);
    Settings::tabOrder.set(raw.join(','));
}

void moveTab(QList<NotchTab::Tab> tabs, qsizetype index, int step) {
    // With three tabs, index 2 and step 1 give 3, which is out of range, so nothing is stored.
    const qsizetype other = index + step;
    if (index < 0 || index >= tabs.size() || other < 0 || other >= tabs.size()) return;
    tabs.swapItemsAt(index, other);
    encodeTabs(tabs);
}

}  // namespace TabListSettings
