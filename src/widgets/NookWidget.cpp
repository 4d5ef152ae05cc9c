/*
 * Maps each widget kind to its stored name, labels and column width, and works out how wide a
 * board is. One table holds the data and the accessors index it by kind. parseWidgetList goes the
 * other way, from stored text to kinds through initRawValue, while boardWidth sums the column
 * widths and spacing.
 */
#include "widgets/NookWidget.h"

#include <algorithm>
#include <array>

#include "widgets/ClipboardService.h"

namespace {

// raw and symbol are decoded as Latin-1 and title as UTF-8, so Polish letters belong in title
// alone. Stored lists name widgets by raw, so a renamed one drops out of them.
struct WidgetInfo {
    const char* raw;
    const char* title;
    const char* symbol;
    double width;
};

// Indexed by NookWidget::Kind.
constexpr std::array<WidgetInfo, 18> kWidgets{{
    {"music", "Muzyka", "music.note", 240},
    {"stats", "System", "cpu", 186},
    {"weather", "Pogoda", "cloud.sun.fill", 200},
    {"todo", "Zadania", "checklist", 149},
    {"calendar", "Kalendarz", "calendar", 190},
    {"agenda", "Plan dnia", "list.bullet.rectangle", 250},
    {"focus", "Skupienie", "timer", 180},
    {"notes", "Notatki", "note.text", 170},
    {"apps", "Aplikacje", "square.grid.2x2.fill", 150},
    {"clipboard", "Schowek", "doc.on.clipboard.fill", 340},
    {"volume", "Głośność", "speaker.wave.2.fill", 150},
    {"tray", "Pliki", "tray.fill", 400},
    {"send", "Przerzuć", "tray.and.arrow.up.fill", 420},
    {"today", "Data", "calendar.day.timeline.left", 160},
    {"assistant", "Asystent AI", "sparkles", 470},
    {"toggles", "Przełączniki", "switch.2", 230},
    {"network", "Internet", "network", 170},
    {"batteries", "Baterie", "battery.75percent", 230},
}};

// There is no bounds check: the rows must keep the order of the enumerators, one for each.
const WidgetInfo& info(NookWidget::Kind widget) {
    return kWidgets[static_cast<size_t>(widget)];
}

// The clipboard alone on its board: one card width per history entry.
constexpr double kClipCardWidth = 158;
constexpr double kClipExtra = 86;
constexpr double kClipMinWidth = 340;
constexpr double kClipMaxWidth = 900;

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

std::optional<NookWidget::Kind> NookWidget::initRawValue(const QString& raw) {
    for (Kind widget : allCases())
        if (raw == QLatin1String(info(widget).raw)) return widget;
    return std::nullopt;
}

QString NookWidget::title(Kind widget) {
    return QString::fromUtf8(info(widget).title);
}

QString NookWidget::symbolName(Kind widget) {
    return QString::fromLatin1(info(widget).symbol);
}

double NookWidget::width(Kind widget, bool alone) {
    if (widget == Kind::Clipboard && alone) {
        const auto entries = std::max<qsizetype>(1, ClipboardService::shared().items().size());
        // One entry gives 244, raised to 340; two give 402; six give 1034, cut to 900.
        return std::clamp(kClipCardWidth * double(entries) + kClipExtra, kClipMinWidth,
                          kClipMaxWidth);
    }
    return info(widget).width;
}

QList<NookWidget::Kind> parseWidgetList(const QString& text) {
    QList<NookWidget::Kind> out;
    for (const QString& piece : text.split(',', Qt::SkipEmptyParts)) {
        const auto widget = NookWidget::initRawValue(piece);
        // "music,Music,stats,music" yields Music and Stats: "Music" matches no raw value and the
        // last piece is a repeat.
        if (widget && !out.contains(*widget)) out << *widget;
    }
    return out;
}

double boardWidth(const QList<NookWidget::Kind>& widgets, bool addColumn) {
    const bool alone = widgets.size() == 1;
    double sum = 0;
    for (NookWidget::Kind widget : widgets) sum += NookWidget::width(widget, alone);
    qsizetype columns = widgets.size();
    if (addColumn) {
        sum += BoardMeasures::addColumnWidth;
        ++columns;
    }
    // The gaps lie between columns, and the max keeps an empty board from counting -1 of them.
    // Music and Stats give 240 + 186 + 29 + 52 = 507; the add column brings 132 and another gap,
    // 668 in all.
    return sum + BoardMeasures::columnSpacing * double(std::max<qsizetype>(columns - 1, 0)) +
           BoardMeasures::margins;
}
