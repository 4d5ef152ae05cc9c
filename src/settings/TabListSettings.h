#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "core/NotchTab.h"

// The two tab-list settings as the tabs page edits them: "hiddenTabs" and
// "tabOrder", tab tokens joined by commas. Damaged texts are read leniently
// and written back clean on the next change.
namespace TabListSettings {

// The tokens of "hiddenTabs", empty parts dropped; tokens that name no tab
// stay, doing no harm.
QSet<QString> hiddenTabSet();
// Every tab but settings, in the order of "tabOrder"; hidden ones too.
QList<NotchTab::Tab> listedTabs();
// Hides a shown tab or shows a hidden one; the tokens are stored sorted.
void toggleHidden(NotchTab::Tab tab);
// Stores this order of tabs in "tabOrder".
void encodeTabs(const QList<NotchTab::Tab>& tabs);
// Swaps the tab at `index` of `tabs` with its neighbour `step` away and
// stores the order; nothing when there is no such neighbour.
void moveTab(QList<NotchTab::Tab> tabs, qsizetype index, int step);

}  // namespace TabListSettings
