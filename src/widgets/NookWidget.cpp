#include "widgets/NookWidget.h"

#include <array>

namespace {

struct WidgetInfo {
    const char* raw;
    double width;
};

// Indexed by NookWidget::Kind.
constexpr std::array<WidgetInfo, 18> kWidgets{{
    {"music", 240},
    {"stats", 186},
    {"weather", 200},
    {"todo", 149},
    {"calendar", 190},
    {"agenda", 250},
    {"focus", 180},
    {"notes", 170},
    {"apps", 150},
    {"clipboard", 340},
    {"volume", 150},
    {"tray", 400},
    {"send", 420},
    {"today", 160},
    {"assistant", 470},
    {"toggles", 230},
    {"network", 170},
    {"batteries", 230},
}};

const WidgetInfo& info(NookWidget::Kind widget) {
    return kWidgets[static_cast<size_t>(widget)];
}

constexpr double kAddColumnWidth = 132;
constexpr double kColumnSpacing = 29;
constexpr double kBoardMargins = 52;

}  // namespace

const QList<NookWidget::Kind>& NookWidget::allCases() {
    static const QList<Kind> all = [] {
        QList<Kind> out;
        for (size_t i = 0; i < kWidgets.size(); ++i) out << static_cast<Kind>(i);
        return out;
    }();
    return all;
}

QString NookWidget::rawValue(Kind widget) {
    return QString::fromLatin1(info(widget).raw);
}

std::optional<NookWidget::Kind> NookWidget::fromRawValue(const QString& raw) {
    for (Kind widget : allCases())
        if (raw == QLatin1String(info(widget).raw)) return widget;
    return std::nullopt;
}

double NookWidget::width(Kind widget) {
    return info(widget).width;
}

double boardWidth(const QList<NookWidget::Kind>& widgets, bool addColumn) {
    double sum = 0;
    for (NookWidget::Kind widget : widgets) sum += NookWidget::width(widget);
    qsizetype columns = widgets.size();
    if (addColumn) {
        sum += kAddColumnWidth;
        ++columns;
    }
    return sum + kColumnSpacing * std::max<qsizetype>(columns - 1, 0) + kBoardMargins;
}
