#pragma once

#include <QList>
#include <QString>
#include <optional>

// The widgets of the widget boards, in catalogue order, with the title and
// symbol that label them in the add column and their column width.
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
    // The widget whose raw value is exactly `raw` (case and spaces count).
    static std::optional<Kind> initRawValue(const QString& raw);
    static QString title(Kind widget);
    static QString symbolName(Kind widget);
    // The column width of a widget on a board, in points. The clipboard alone
    // on its board grows with the clipboard history.
    static double width(Kind widget, bool alone);
};

// Measures of a board row, in points: neighbouring columns stand a gap, a
// divider and a gap apart; the edit mode's add column has a fixed width; a
// board grows no wider than the open notch allows.
struct BoardMeasures {
    static constexpr double columnGap = 14;
    static constexpr double dividerWidth = 1;
    static constexpr double columnSpacing = 2 * columnGap + dividerWidth;
    static constexpr double addColumnWidth = 132;
    static constexpr double margins = 52;
    static constexpr double maxWidth = 1180;
};

// The widgets a stored list names: the text split on ",", pieces that name
// no widget (exactly) dropped, repeats dropped after their first place.
QList<NookWidget::Kind> parseWidgetList(const QString& text);

// The content width of a board holding `widgets`, with the edit mode's add
// column when `addColumn` is set.
double boardWidth(const QList<NookWidget::Kind>& widgets, bool addColumn);
