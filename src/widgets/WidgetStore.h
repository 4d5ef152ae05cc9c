#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <optional>

#include "notch/NotchState.h"
#include "widgets/NookWidget.h"

// Which widgets each of the eight widget-board tabs holds, in order.
class WidgetStore : public QObject {
    Q_OBJECT
public:
    using Layouts = QHash<NotchState::Tab, QList<NookWidget::Kind>>;

    static WidgetStore& shared();
    // The board tabs, in the precedence of every loop over them.
    static const QList<NotchState::Tab>& widgetTabs();

    const Layouts& layouts() const { return m_layouts; }
    void setLayouts(const Layouts& layouts);

    // The widgets of a tab, left to right; empty for a tab without a board.
    QList<NookWidget::Kind> widgets(NotchState::Tab tab) const;
    // Every catalogue widget that the tab does not hold, in catalogue order.
    QList<NookWidget::Kind> available(NotchState::Tab tab) const;
    // The first board tab whose layout holds `widget`.
    std::optional<NotchState::Tab> tabContaining(NookWidget::Kind widget) const;
    // The tab a file drag opens: the one holding the widget named by
    // "drop.lastWidget" (the tray when it names none), else the one holding
    // the tray, else the tray tab.
    NotchState::Tab dropTarget() const;

signals:
    void layoutsChanged();

private:
    WidgetStore() = default;
    Layouts m_layouts;
};
