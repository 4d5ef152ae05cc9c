#pragma once

#include <QList>
#include <QString>
#include <optional>

// The widgets of the widget boards, in catalogue order.
class NookWidget {
public:
    enum class Kind {
        Music,
        Stats,
        Weather,
        Todo,
        Calendar,
        Agenda,
        Focus,
        Notes,
        Apps,
        Clipboard,
        Volume,
        Tray,
        Send,
        Today,
        Assistant,
        Toggles,
        Network,
        Batteries,
    };

    static const QList<Kind>& allCases();
    static QString rawValue(Kind widget);
    static std::optional<Kind> fromRawValue(const QString& raw);
    // The column width of a widget on a board, in points.
    static double width(Kind widget);
};

// The content width of a board holding `widgets`, with the edit mode's add
// column when `addColumn` is set.
double boardWidth(const QList<NookWidget::Kind>& widgets, bool addColumn);
