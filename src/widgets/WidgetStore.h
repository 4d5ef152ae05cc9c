#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <optional>

#include "core/NotchTab.h"
#include "core/SettingFollower.h"
#include "widgets/NookWidget.h"

// Which widgets each of the eight widget-board tabs holds, in order. Kept
// under "widgetLayouts" as the raw names of each tab's widgets joined by ",";
// "debugWidgets" ("nook=music,apps;tools=notes") lays boards out over the
// stored ones and keeps them from being saved.
class WidgetStore : public QObject {
    Q_OBJECT
public:
    using Layouts = QHash<NotchTab::Tab, QList<NookWidget::Kind>>;

    // Loads the layouts from the settings; the application uses the shared
    // store, made on first use.
    explicit WidgetStore(QObject* parent = nullptr);
    static WidgetStore& shared();

    // The board tabs, in the precedence of every loop over them.
    static const QList<NotchTab::Tab>& widgetTabs();
    static const Layouts& defaultLayouts();

    const Layouts& layouts() const { return m_layouts; }
    // Shows other boards without saving them.
    void setLayouts(const Layouts& layouts);

    // The widgets of a tab, left to right; empty for a tab without an entry.
    QList<NookWidget::Kind> widgets(NotchTab::Tab tab) const;
    // Every catalogue widget that the tab does not hold, in catalogue order.
    QList<NookWidget::Kind> available(NotchTab::Tab tab) const;
    // The first board tab whose layout holds `widget`.
    std::optional<NotchTab::Tab> tabContaining(NookWidget::Kind widget) const;
    // The tab a file drag opens: the one holding the widget named by
    // "drop.lastWidget" (the tray when it names none), else the one holding
    // the tray, else the tray tab.
    NotchTab::Tab dropTarget() const;

    // Puts the widget at the end of the tab's board, taking it off every
    // other board, and saves.
    void add(NookWidget::Kind widget, NotchTab::Tab tab);
    // Takes the widget off the tab's board and saves.
    void remove(NookWidget::Kind widget, NotchTab::Tab tab);
    // Swaps the widget with its neighbour `offset` places away and saves;
    // nothing when that place is off the board.
    void move(NookWidget::Kind widget, NotchTab::Tab tab, int offset);
    // Writes "widgetLayouts", unless "debugWidgets" holds boards.
    void save() const;

signals:
    void layoutsChanged();

private:
    friend class ServiceRegistry;
    // `completeStored`: boards missing from the stored layouts are written
    // back with their defaults (at start).
    void load(bool completeStored);
    void migrateTodayPage();
    void migrateMonthWidget();
    void applyDebugOverride();
    bool isHeld(NookWidget::Kind widget) const;

    Layouts m_layouts;
    // Owned while the store itself reads or writes "widgetLayouts".
    SettingFollower m_settings;
};
