/*
 * Turns the tab-list settings into rows for QML and passes edits back to them. No rows are kept:
 * toggle and move only write settings, and the change signal of UserDefaults then makes QML read
 * rows and places again.
 */
#include "settings/TabsPageModel.h"

#include "core/Settings.h"
#include "core/SpringCurve.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "settings/TabListSettings.h"

namespace {

// One shared curve, so that springEasing and springDuration describe the same motion.
const SpringCurve& moveSpring() {
    static const SpringCurve spring = SpringCurve::fromResponse(0.28, 0.82);
    return spring;
}

}  // namespace

TabsPageModel::TabsPageModel(QObject* parent) : QObject(parent) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::hiddenTabs.is(key) || Settings::tabOrder.is(key)) emit rowsChanged();
            });
}

QVariantList TabsPageModel::rows() const {
    const QList<NotchTab::Tab> tabs = TabListSettings::listedTabs();
    const QSet<QString> hidden = TabListSettings::hiddenTabSet();
    QVariantList list;
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        const QString raw = NotchTab::rawValue(tabs[i]);
        list << QVariantMap{{"raw", raw},
                            {"title", NotchTab::title(tabs[i])},
                            {"icon", NotchTab::icon(tabs[i])},
                            {"isOn", !hidden.contains(raw)},
                            {"canUp", i > 0},
                            {"canDown", i < tabs.size() - 1}};
    }
    return list;
}

QStringList TabsPageModel::tabs() {
    QStringList raws;
    for (NotchTab::Tab tab : TabListSettings::listedTabs()) raws << NotchTab::rawValue(tab);
    // Sorting by raw name makes the result independent of "tabOrder", which the CONSTANT property
    // relies on.
    raws.sort();
    return raws;
}

// Uses the same listedTabs order as rows(), so a place is also the index that move() expects.
QVariantMap TabsPageModel::places() {
    QVariantMap places;
    const QList<NotchTab::Tab> tabs = TabListSettings::listedTabs();
    for (qsizetype i = 0; i < tabs.size(); ++i) places.insert(NotchTab::rawValue(tabs[i]), i);
    return places;
}

QEasingCurve TabsPageModel::springEasing() {
    return moveSpring().easingCurve();
}

int TabsPageModel::springDuration() {
    return moveSpring().durationMs();
}

void TabsPageModel::toggle(const QString& raw) {
    if (const auto tab = NotchTab::tabFromRawValue(raw)) TabListSettings::toggleHidden(*tab);
}

void TabsPageModel::move(int index, int step) {
    // The index is applied to the order stored at this moment, not to the rows QML last read.
    TabListSettings::moveTab(TabListSettings::listedTabs(), index, step);
}
