/*
 * Loads WidgetBoard.qml in a test window and checks the columns, dividers and buttons it shows for
 * a given tab. Tests drive the board through a NotchState, which turns edit mode on, and through
 * WidgetStore::shared(), which holds the boards; a pressed button changes the store, and both
 * store and items are then read back. After a change to either, events or the stepped clock run
 * before dependent items are read. Items are found by object names such as column-music, so
 * renaming one in the QML breaks the lookups.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWheelEvent>

#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "support/SteppedAnimations.h"
#include "support/ViewHarness.h"
#include "widgets/ClipboardService.h"
#include "widgets/WidgetStore.h"

namespace {

using Tab = NotchTab::Tab;
using W = NookWidget::Kind;

// A board of one tab on a screen of its own, as wide as the widest panel.
class WidgetBoardTest : public ::testing::Test {
protected:
    // Passes the address of state, so the board and the test act on one object and the test sees
    // when the board ends edit mode. A failed load is recorded with its QML errors but still
    // returns the view, since the ASSERT macros need a void function.
    std::unique_ptr<ViewHarness> show(Tab tab) {
        auto view = std::make_unique<ViewHarness>(
            "WidgetBoard.qml", QSize(1180, 152),
            QVariantMap{{"notchState", QVariant::fromValue(&state)}, {"tab", int(tab)}});
        EXPECT_NE(view->root(), nullptr) << view->errors().toStdString();
        return view;
    }

    // The widgets shown, left to right, with their widths.
    static QList<std::pair<QString, double>> columns(const ViewHarness& view) {
        // childItems promises no left to right order, so the items are sorted by x first.
        QList<QQuickItem*> items = view.find("boardRow")->childItems();
        std::sort(items.begin(), items.end(),
                  [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
        QList<std::pair<QString, double>> out;
        for (QQuickItem* column : items) {
            if (!column->objectName().startsWith("column-") || !column->isVisible()) continue;
            // The prefix has 7 characters, so column-music gives music. The width is read from the
            // inner widget, since a column also carries its divider and gap.
            const QString widget = column->objectName().mid(7);
            out << std::pair{widget, view.find("widget-" + widget)->width()};
        }
        return out;
    }

    // Hidden dividers are found too and add 0. The first column has a hidden one, so four widgets
    // count 3.
    static int visibleDividers(const ViewHarness& view) {
        int n = 0;
        for (QQuickItem* divider : view.findAll("divider")) n += divider->isVisible();
        return n;
    }

    // Searches inside one column, as the columns have buttons of the same names. Null when the
    // button does not exist.
    static QQuickItem* editButton(const ViewHarness& view, const char* widget, const char* action) {
        return view.findAll(QString("edit-") + action, view.find(QString("column-") + widget))
            .value(0);
    }

    // Emits the clicked signal by name instead of sending a mouse event. That would run the
    // handlers of a disabled button too, so enabled is checked first. On null the ASSERT leaves
    // only this function, and the calling test goes on with a failure recorded.
    static void press(QQuickItem* button) {
        ASSERT_NE(button, nullptr);
        if (button->isEnabled()) QMetaObject::invokeMethod(button, "clicked");
        QCoreApplication::processEvents();
    }

    static QQuickItem* addButton(const ViewHarness& view, W widget) {
        QQuickItem* row = view.find("addRow-" + NookWidget::rawValue(widget));
        return row ? view.findAll("addButton", row).value(0) : nullptr;
    }

    // Built before state and destroyed after it. Views are local to their tests, so they go before
    // both and their pointer to state stays valid.
    FakePlatform platform;
    NotchState state{NotchState::Geometry{}};
};

// The widths 240 + 186 + 200 + 149 make 775, and three gaps of 29 bring the widgets to 862 of the
// 1180 points. Outside edit mode a board with widgets shows no add column.
TEST_F(WidgetBoardTest, TheDefaultNookBoard) {
    auto view = show(Tab::Nook);
    const QList<std::pair<QString, double>> expected{
        {"music", 240}, {"stats", 186}, {"weather", 200}, {"todo", 149}};
    EXPECT_EQ(columns(*view), expected);
    EXPECT_EQ(visibleDividers(*view), 3);
    EXPECT_FALSE(view->find("addColumn")->isVisible());
    EXPECT_FALSE(view->find("addDivider")->isVisible());
    // Two widgets stand 14 + 1 + 14 points apart.
    EXPECT_EQ(view->find("column-stats")->x() - (view->find("column-music")->x() + 240), 14);
    EXPECT_EQ(view->find("widget-stats")->x(), 15);
}

TEST_F(WidgetBoardTest, EditModeOnAFullBoard) {
    auto view = show(Tab::Nook);
    state.setEditingNook(true);
    QCoreApplication::processEvents();

    // The ends cannot move further out.
    const struct {
        const char* widget;
        const char* action;
        bool enabled;
    } buttons[] = {
        {"music", "moveLeft", false}, {"music", "remove", true},    {"music", "moveRight", true},
        {"stats", "moveLeft", true},  {"todo", "moveRight", false}, {"todo", "remove", true},
    };
    for (const auto& b : buttons) {
        QQuickItem* button = editButton(*view, b.widget, b.action);
        ASSERT_NE(button, nullptr) << b.widget << b.action;
        EXPECT_EQ(button->isEnabled(), b.enabled) << b.widget << b.action;
        EXPECT_DOUBLE_EQ(button->opacity(), b.enabled ? 1 : 0.3) << b.widget << b.action;
    }
    // press leaves a disabled button alone, so the stored order must stay as it was.
    press(editButton(*view, "music", "moveLeft"));
    press(editButton(*view, "todo", "moveRight"));
    EXPECT_EQ(WidgetStore::shared().widgets(Tab::Nook),
              (QList<W>{W::Music, W::Stats, W::Weather, W::Todo}));

    // The 14 others in catalogue order, with the symbol of the tab that holds
    // each; nothing fits beside four widgets.
    EXPECT_TRUE(view->find("addColumn")->isVisible());
    EXPECT_TRUE(view->find("addDivider")->isVisible());
    // Leaves out the four widgets of this board but lists those held by other tabs.
    const QList<W> others = WidgetStore::shared().available(Tab::Nook);
    ASSERT_EQ(others.size(), 14);
    QList<QQuickItem*> rows;
    for (W widget : others) {
        QQuickItem* row = view->find("addRow-" + NookWidget::rawValue(widget));
        ASSERT_NE(row, nullptr) << NookWidget::rawValue(widget).toStdString();
        rows << row;
        const auto home = WidgetStore::shared().tabContaining(widget);
        EXPECT_EQ(row->property("homeSymbol").toString(), home ? NotchTab::icon(*home) : "");
        EXPECT_FALSE(row->property("fits").toBool());
        EXPECT_DOUBLE_EQ(row->opacity(), 0.3);
        EXPECT_EQ(row->property("help").toString(),
                  QString::fromUtf8("Brak miejsca – usuń najpierw inny widżet"));
        EXPECT_FALSE(addButton(*view, widget)->isEnabled());
    }
    // rows was filled in the order of available, so growing y proves the same order on screen.
    for (qsizetype i = 1; i < rows.size(); ++i) EXPECT_GT(rows[i]->y(), rows[i - 1]->y());
    EXPECT_EQ(view->find("addRow-toggles")->property("homeSymbol"), NotchTab::icon(Tab::Quick));
    press(addButton(*view, W::Apps));
    EXPECT_EQ(WidgetStore::shared().widgets(Tab::Nook).size(), 4);

    // Without the to-do list the batteries find room, and come over from the
    // quick board.
    press(editButton(*view, "todo", "remove"));
    // Three widgets and two gaps take 684 points (626 + 58) in place of 862, which leaves room for
    // the 230 of the batteries.
    QQuickItem* batteries = view->find("addRow-batteries");
    EXPECT_TRUE(batteries->property("fits").toBool());
    EXPECT_EQ(batteries->property("help").toString(), "Dodaj");
    EXPECT_DOUBLE_EQ(batteries->opacity(), 1);
    press(addButton(*view, W::Batteries));
    EXPECT_EQ(WidgetStore::shared().widgets(Tab::Nook),
              (QList<W>{W::Music, W::Stats, W::Weather, W::Batteries}));
    EXPECT_EQ(WidgetStore::shared().widgets(Tab::Quick), (QList<W>{W::Toggles, W::Network}));
    EXPECT_EQ(columns(*view).last(), (std::pair<QString, double>{"batteries", 230}));
}

// The three default widgets and two gaps already take 688 points (630 + 58). Each row of the add
// list must agree with the limit of 250 for one more widget.
TEST_F(WidgetBoardTest, TheQuickBoardTakesAnyWidgetUpTo250Points) {
    auto view = show(Tab::Quick);
    state.setEditingNook(true);
    QCoreApplication::processEvents();
    const QList<std::pair<QString, double>> expected{
        {"toggles", 230}, {"network", 170}, {"batteries", 230}};
    EXPECT_EQ(columns(*view), expected);
    for (W widget : WidgetStore::shared().available(Tab::Quick)) {
        const bool fits = NookWidget::width(widget, false) <= 250;
        EXPECT_EQ(view->find("addRow-" + NookWidget::rawValue(widget))->property("fits").toBool(),
                  fits)
            << NookWidget::rawValue(widget).toStdString();
    }
    // One widget on each side of the limit, so both answers are known to occur.
    EXPECT_FALSE(view->find("addRow-assistant")->property("fits").toBool());
    EXPECT_TRUE(view->find("addRow-agenda")->property("fits").toBool());
}

// The item property gives the view loaded for a widget. QML may add a generated suffix to a
// component's class name, so only its beginning is compared.
TEST_F(WidgetBoardTest, EachWidgetShowsItsOwnView) {
    auto view = show(Tab::Quick);
    auto shown = [&](const char* widget) {
        return view->find(QString("widget-") + widget)->property("item").value<QQuickItem*>();
    };
    EXPECT_TRUE(
        QByteArray(shown("network")->metaObject()->className()).startsWith("NetworkWidget"));
    EXPECT_TRUE(
        QByteArray(shown("batteries")->metaObject()->className()).startsWith("BatteriesWidget"));
    EXPECT_TRUE(
        QByteArray(shown("toggles")->metaObject()->className()).startsWith("QuickTogglesWidget"));
    EXPECT_EQ(shown("toggles")->width(), 230);

    // The loaded board itself changes tab; shown looks items up on each call, so no pointer from
    // the former tab is used.
    view->set("tab", int(Tab::Nook));
    EXPECT_TRUE(QByteArray(shown("stats")->metaObject()->className()).startsWith("StatsWidget"));
    EXPECT_TRUE(QByteArray(shown("music")->metaObject()->className()).startsWith("MusicView"));
    EXPECT_TRUE(
        QByteArray(shown("weather")->metaObject()->className()).startsWith("WeatherWidget"));

    view->set("tab", int(Tab::Tools));
    EXPECT_TRUE(QByteArray(shown("focus")->metaObject()->className()).startsWith("FocusWidget"));
    EXPECT_EQ(shown("focus")->width(), 180);

    view->set("tab", int(Tab::Calendar));
    EXPECT_TRUE(QByteArray(shown("today")->metaObject()->className()).startsWith("TodayPage"));
}

TEST_F(WidgetBoardTest, AMovedWidgetKeepsItsView) {
    auto view = show(Tab::Nook);
    state.setEditingNook(true);
    QCoreApplication::processEvents();
    // The same address after the move shows that the view was kept, not destroyed and loaded
    // again, which would lose any state it held.
    QQuickItem* music = view->find("widget-music")->property("item").value<QQuickItem*>();
    press(editButton(*view, "music", "moveRight"));
    EXPECT_EQ(WidgetStore::shared().widgets(Tab::Nook),
              (QList<W>{W::Stats, W::Music, W::Weather, W::Todo}));
    EXPECT_EQ(view->find("widget-music")->property("item").value<QQuickItem*>(), music);
    // The first widget now has no divider, the moved one has.
    EXPECT_FALSE(view->findAll("divider", view->find("column-stats")).value(0)->isVisible());
    EXPECT_TRUE(view->findAll("divider", view->find("column-music")).value(0)->isVisible());
    EXPECT_TRUE(editButton(*view, "music", "moveLeft")->isEnabled());
    EXPECT_FALSE(editButton(*view, "stats", "moveLeft")->isEnabled());
}

// The edit buttons fade out with edit mode, go once faded, and come back
// working with the next edit mode.
TEST_F(WidgetBoardTest, EditButtonsFadeOutAndComeBackWithEditMode) {
    SteppedAnimations clock;
    auto view = show(Tab::Nook);
    state.setEditingNook(true);
    clock.step(1000);
    // The overlay outlives the fade, as this pointer is read again afterwards; the edit buttons do
    // not.
    QQuickItem* overlay = view->findAll("editOverlay", view->find("column-music")).value(0);
    ASSERT_NE(overlay, nullptr);
    EXPECT_DOUBLE_EQ(overlay->opacity(), 1);
    ASSERT_NE(editButton(*view, "music", "remove"), nullptr);

    state.setEditingNook(false);
    // A step of 48 ends within the fade, when the buttons must still be there to fade with the
    // overlay. The next step of 1000 runs past its end.
    clock.step(48);
    EXPECT_GT(overlay->opacity(), 0);
    ASSERT_NE(editButton(*view, "music", "remove"), nullptr) << "still fading";
    EXPECT_TRUE(editButton(*view, "music", "remove")->isVisible());
    clock.step(1000);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(editButton(*view, "music", "remove"), nullptr);

    state.setEditingNook(true);
    clock.step(1000);
    press(editButton(*view, "music", "remove"));
    EXPECT_FALSE(WidgetStore::shared().widgets(Tab::Nook).contains(W::Music));
}

// The tray board has a single widget, so removing it empties the board. The add column then stays
// after edit mode ends, without a divider, as no widget stands beside it.
TEST_F(WidgetBoardTest, AnEmptyBoardKeepsItsAddColumnOutsideEditMode) {
    auto view = show(Tab::Tray);
    EXPECT_FALSE(view->find("addColumn")->isVisible());
    state.setEditingNook(true);
    QCoreApplication::processEvents();
    press(editButton(*view, "tray", "remove"));
    EXPECT_TRUE(WidgetStore::shared().widgets(Tab::Tray).isEmpty());
    state.setEditingNook(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->find("addColumn")->isVisible());
    EXPECT_FALSE(view->find("addDivider")->isVisible());
    EXPECT_TRUE(columns(*view).isEmpty());

    // A board that holds every widget has nothing to add, even in edit mode.
    WidgetStore::shared().setLayouts({{Tab::Tray, NookWidget::allCases()}});
    state.setEditingNook(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->find("addColumn")->isVisible());
}

// Edit mode is set anew before each way of leaving: hiding the board, changing its tab and
// destroying it.
TEST_F(WidgetBoardTest, LeavingTheScreenEndsEditMode) {
    auto view = show(Tab::Nook);
    state.setEditingNook(true);
    view->set("visible", false);
    EXPECT_FALSE(state.editingNook());

    view->set("visible", true);
    state.setEditingNook(true);
    view->set("tab", int(Tab::Tools));
    EXPECT_FALSE(state.editingNook());
    EXPECT_EQ(columns(*view).first().first, "notes");

    state.setEditingNook(true);
    view.reset();
    EXPECT_FALSE(state.editingNook());
}

TEST_F(WidgetBoardTest, ALoneClipboardFollowsTheHistory) {
    auto view = show(Tab::Clipboard);
    QQuickItem* clipboard = view->find("widget-clipboard")->property("item").value<QQuickItem*>();
    EXPECT_TRUE(QByteArray(clipboard->metaObject()->className()).startsWith("ClipboardView"));
    EXPECT_EQ(view->find("widget-clipboard")->width(), 340);
    // Three texts widen the widget from 340 to 560 and an empty history brings it back, so the
    // width must follow changes after loading.
    QList<ClipItem> history;
    for (int i = 0; i < 3; ++i) history << ClipItem::fromText(QString::number(i), {});
    ClipboardService::shared().setItems(history);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->find("widget-clipboard")->width(), 560);
    ClipboardService::shared().setItems({});
    QCoreApplication::processEvents();
    EXPECT_EQ(view->find("widget-clipboard")->width(), 340);
}

// A board wider than its notch, as on a small screen, scrolls sideways to its
// last widget, by a mouse's upright wheel too; one that fits stays still.
TEST_F(WidgetBoardTest, ABoardWiderThanItsNotchScrollsToItsLastWidget) {
    // The default widgets and gaps take 862 points, so the board overflows at 600 and fits at
    // 1180.
    for (const int width : {600, 1180}) {
        SCOPED_TRACE(width);
        ViewHarness view("WidgetBoard.qml", QSize(width, 152),
                         {{"notchState", QVariant::fromValue(&state)}, {"tab", int(Tab::Nook)}});
        ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
        view.grab();
        QQuickItem* scroller = view.find("boardScroller");
        ASSERT_NE(scroller, nullptr);
        const bool overflows = view.find("boardRow")->width() > width;
        EXPECT_EQ(overflows, width == 600);
        for (int i = 0; i < 20; ++i) {
            // The point lies over the board at both widths: 300 or 590 across and 150 of 152 down.
            // The angle delta is vertical only, 120 being one notch of a common mouse wheel, and
            // no scroll phase is given, as a mouse reports none.
            const QPointF at(width / 2, 150);
            QWheelEvent wheel(at, view.root()->window()->mapToGlobal(at), {}, {0, -120},
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(view.root()->window(), &wheel);
        }
        const QQuickItem* last = view.find("widget-todo");
        ASSERT_NE(last, nullptr);
        // In scene coordinates the scroll offset is already counted in. Half a point of slack on
        // each side allows for rounding.
        const QRectF shown = scroller->mapRectToScene(QRectF(0, 0, width, 152));
        const QRectF at = last->mapRectToScene(QRectF(0, 0, last->width(), last->height()));
        EXPECT_TRUE(shown.adjusted(-0.5, -0.5, 0.5, 0.5).contains(at))
            << at.x() << "+" << at.width() << " of " << shown.width();
        EXPECT_EQ(scroller->property("contentX").toDouble() > 0, overflows);
    }
}

}  // namespace
