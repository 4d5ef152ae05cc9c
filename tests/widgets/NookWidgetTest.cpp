/*
 * Checks the widget catalogue, the reading of stored widget lists and the width arithmetic of the
 * boards. A widget's width depends on whether it is alone on its board, and boardWidth() adds gaps
 * and margins to those widths. The clipboard widget also depends on shared state, the number of
 * entries in ClipboardService, which the last test sets before each measurement.
 */
#include <gtest/gtest.h>

#include "fakes/FakePlatform.h"
#include "widgets/ClipboardService.h"
#include "widgets/NookWidget.h"
#include "widgets/WidgetStore.h"

namespace {

using Tab = NotchTab::Tab;
using W = NookWidget::Kind;

// Replaces the whole history with n different texts; the widths depend on the count alone.
void setHistoryLength(int n) {
    QList<ClipItem> items;
    for (int i = 0; i < n; ++i) items << ClipItem::fromText(QString::number(i), {});
    ClipboardService::shared().setItems(items);
}

TEST(NookWidgetTest, Catalogue) {
    const QList<W>& all = NookWidget::allCases();
    ASSERT_EQ(all.size(), 18);
    // The stored name must lead back to the same widget, or a saved board would lose it on the
    // next load.
    for (W widget : all) EXPECT_EQ(NookWidget::initRawValue(NookWidget::rawValue(widget)), widget);
    EXPECT_EQ(NookWidget::rawValue(W::Agenda), "agenda");
    EXPECT_EQ(NookWidget::title(W::Volume), QString::fromUtf8("Głośność"));
    EXPECT_EQ(NookWidget::symbolName(W::Today), "calendar.day.timeline.left");
    EXPECT_EQ(NookWidget::width(W::Todo, false), 149);
    for (const char* raw : {"Music", " music", "music ", ""})
        EXPECT_EQ(NookWidget::initRawValue(raw), std::nullopt) << raw;
}

// Unknown names and empty parts are skipped, a repeated widget counts once, and the order of first
// appearance is kept.
TEST(NookWidgetTest, ParsesStoredLists) {
    const struct {
        const char* text;
        QList<W> widgets;
    } cases[] = {
        {"music,,stats,music,Weather", {W::Music, W::Stats}},
        {"", {}},
        {",,,", {}},
        {"tray, send,send", {W::Tray, W::Send}},
        {"batteries,network", {W::Batteries, W::Network}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseWidgetList(c.text), c.widgets) << c.text;
}

TEST(NookWidgetTest, BoardWidths) {
    FakePlatform platform;
    const WidgetStore::Layouts& boards = WidgetStore::defaultLayouts();
    const struct {
        Tab tab;
        double width;
    } cases[] = {
        {Tab::Nook, 914}, {Tab::Quick, 740}, {Tab::Calendar, 710},  {Tab::Ai, 522},
        {Tab::Tray, 452}, {Tab::Send, 472},  {Tab::Clipboard, 392}, {Tab::Tools, 789},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(boardWidth(boards.value(c.tab), false), c.width)
            << NotchTab::rawValue(c.tab).toStdString();
        // The flag adds 132 of width plus a gap of 29, together 161. An empty board has no
        // neighbour to part it from, so there only 132 is added: 52 + 132 = 184.
        EXPECT_EQ(boardWidth(boards.value(c.tab), true), c.width + 161);
    }
    EXPECT_EQ(boardWidth({}, false), 52);
    EXPECT_EQ(boardWidth({}, true), 184);
}

TEST(NookWidgetTest, TheClipboardAloneFollowsTheHistory) {
    FakePlatform platform;
    const struct {
        int entries;
        double alone;  // the widget's width alone on its board
        double board;
    } cases[] = {
        {0, 340, 392}, {1, 340, 392}, {2, 402, 454},  {3, 560, 612},
        {5, 876, 928}, {6, 900, 952}, {40, 900, 952},
    };
    for (const auto& c : cases) {
        setHistoryLength(c.entries);
        // Alone, the width follows 158 × entries + 86, kept within 340 and 900: two entries give
        // 402, one would give 244 and is raised to 340, six would give 1034 and are cut to 900.
        EXPECT_EQ(NookWidget::width(W::Clipboard, true), c.alone) << c.entries;
        EXPECT_EQ(boardWidth({W::Clipboard}, false), c.board) << c.entries;
        // Beside another widget it keeps its catalogue width.
        EXPECT_EQ(NookWidget::width(W::Clipboard, false), 340);
        // The sum is both widths, one gap of 29 and the board's fixed 52.
        EXPECT_EQ(boardWidth({W::Clipboard, W::Apps}, false), 340 + 150 + 29 + 52);
        // Only the clipboard widget grows.
        EXPECT_EQ(NookWidget::width(W::Apps, true), 150);
    }
}

}  // namespace
