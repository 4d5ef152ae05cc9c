#include "widgets/WidgetStore.h"

#include "platform/Platform.h"
#include "platform/UserDefaults.h"

WidgetStore& WidgetStore::shared() {
    static auto* store = new WidgetStore;
    return *store;
}

const QList<NotchState::Tab>& WidgetStore::widgetTabs() {
    using Tab = NotchState::Tab;
    static const QList<Tab> tabs{Tab::Nook, Tab::Quick, Tab::Calendar,  Tab::Ai,
                                 Tab::Tray, Tab::Send,  Tab::Clipboard, Tab::Tools};
    return tabs;
}

void WidgetStore::setLayouts(const Layouts& layouts) {
    if (m_layouts == layouts) return;
    m_layouts = layouts;
    emit layoutsChanged();
}

QList<NookWidget::Kind> WidgetStore::widgets(NotchState::Tab tab) const {
    return m_layouts.value(tab);
}

QList<NookWidget::Kind> WidgetStore::available(NotchState::Tab tab) const {
    const QList<NookWidget::Kind> held = widgets(tab);
    QList<NookWidget::Kind> out;
    for (NookWidget::Kind widget : NookWidget::allCases())
        if (!held.contains(widget)) out << widget;
    return out;
}

std::optional<NotchState::Tab> WidgetStore::tabContaining(NookWidget::Kind widget) const {
    for (NotchState::Tab tab : widgetTabs())
        if (widgets(tab).contains(widget)) return tab;
    return std::nullopt;
}

NotchState::Tab WidgetStore::dropTarget() const {
    const auto named =
        NookWidget::fromRawValue(Platform::get<UserDefaults>().stringValue("drop.lastWidget"));
    auto tab = tabContaining(named.value_or(NookWidget::Kind::Tray));
    if (!tab) tab = tabContaining(NookWidget::Kind::Tray);
    return tab.value_or(NotchState::Tab::Tray);
}
