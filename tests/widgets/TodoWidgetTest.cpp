#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "core/Accent.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/QtPrinters.h"
#include "support/ViewHarness.h"
#include "support/WaitFor.h"
#include "widgets/TodoStore.h"
#include "widgets/TodoWidgetModel.h"

namespace {

class TodoWidgetTest : public ::testing::Test {
protected:
    FakePlatform platform;
    // Has to stay below platform: members are built in the order they are declared, so the fake
    // platform is in place when the shared store is asked for.
    TodoStore& store = TodoStore::shared();

    std::unique_ptr<ViewHarness> show() {
        auto view = std::make_unique<ViewHarness>("TodoWidget.qml", QSize(149, 140));
        EXPECT_TRUE(view->root()) << view->errors().toStdString();
        view->grab();  // laid out
        return view;
    }
    // The rows shown, laid out, top to bottom.
    QList<QQuickItem*> rows(ViewHarness& view) {
        // The order matters: grab() brings the layout up to date, then the deferred deletes are
        // carried out, since rows given up with deleteLater() would otherwise still be found.
        view.grab();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QQuickItem*> shown = view.findAll("todoRow");
        // An item can exist without being shown, so hidden ones are left out.
        shown.removeIf([](QQuickItem* row) { return !row->isVisible(); });
        // The order in which items are found need not be their order on screen, so they are sorted
        // by position.
        std::sort(shown.begin(), shown.end(),
                  [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        return shown;
    }
    // `count` to-dos "0", "1"... read in from the settings.
    void storeList(int count) {
        QList<TodoItem> items;
        for (int i = 0; i < count; ++i)
            items.append({QUuid::createUuid(), QString::number(i), false});
        platform.defaults.setValue("todo.items", TodoItem::encode(items));
        // A failed ASSERT leaves only this helper. The calling test goes on, so look at the first
        // failure reported.
        ASSERT_TRUE(waitFor([&] { return !store.reading(); }));
        ASSERT_EQ(store.items().size(), count);
    }
    // Clicks the middle of the item, turned into scene coordinates because the mouse event is sent
    // to the window. An item of 20 by 20 at (10, 30) in the scene is clicked at (20, 40).
    void click(ViewHarness& view, QQuickItem* item) {
        QTest::mouseClick(
            view.root()->window(), Qt::LeftButton, {},
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    // Reduces colours to 8 bits a channel, so that a difference in how QColor stores them does not
    // count.
    static QRgb rgba(const QVariant& color) { return color.value<QColor>().rgba(); }
    QString title(QQuickItem* row) const {
        return row->property("row").toMap().value("title").toString();
    }
    void submit(ViewHarness& view, const QString& text) {
        QQuickItem* field = view.find("draftField");
        field->setProperty("text", text);
        // Raises the field's signal directly in place of a Return key press, so neither focus nor
        // key handling plays a part.
        QMetaObject::invokeMethod(field, "accepted");
    }
};

TEST_F(TodoWidgetTest, AnEmptyListSaysSoAndCountsNothing) {
    auto view = show();
    EXPECT_TRUE(view->find("emptyText")->isVisible());
    EXPECT_EQ(view->find("emptyText")->property("text").toString(), "Brak zadań");
    EXPECT_FALSE(view->find("todoList")->isVisible());
    EXPECT_EQ(view->find("openCount")->property("text").toString(), "0");
    EXPECT_EQ(view->find("draftField")->property("placeholderText").toString(), "Nowe zadanie…");
}

TEST(TodoWidget, AStoredListThatCannotBeReadIsSaidInPlaceOfTheEmptyList) {
    // Built here and not by the fixture, which asks for the shared store before the test body
    // runs. This way the unreadable value is stored before the test loads the view.
    FakePlatform platform;
    platform.defaults.setValue("todo.items", QString("[]"));  // a text, not data
    ViewHarness view("TodoWidget.qml", QSize(149, 140));
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    QQuickItem* problem = view.find("problemText");
    ASSERT_TRUE(problem);
    // The message can come up only once the stored value has been read, which may be after the
    // view is loaded.
    EXPECT_TRUE(waitFor([&] { return problem->isVisible(); }));
    // Lays the text out, so that the height compared below is the final one.
    view.grab();
    EXPECT_FALSE(view.find("emptyText")->isVisible());
    EXPECT_TRUE(problem->property("text").toString().startsWith(
        "Zapisanej listy zadań nie da się odczytać"));
    EXPECT_LE(problem->height(), view.find("todoList")->parentItem()->height()) << "fits";
}

TEST_F(TodoWidgetTest, CountsTheOpenOnesAndDimsTheDoneOnes) {
    store.add("a");
    store.add("b");
    store.add("c");
    // New to-dos go on top, so the order is "c", "b", "a" and index 1 is "b". Two remain open.
    store.toggle(store.items()[1]);
    auto view = show();
    EXPECT_EQ(view->find("openCount")->property("text").toString(), "2");
    EXPECT_EQ(rgba(view->find("openCount")->property("color")), Accent::accentColor().rgba());
    ASSERT_EQ(rows(*view).size(), 3);
    QQuickItem* done = rows(*view)[1];
    EXPECT_EQ(title(done), "b");
    // The second argument limits the search to that row; each row has buttons and a title of the
    // same names.
    QQuickItem* check = view->findAll("checkButton", done).first();
    EXPECT_EQ(check->property("symbol").toString(), "checkmark.circle.fill");
    EXPECT_EQ(rgba(check->property("labelColor")), Accent::accentColor().rgba());
    QQuickItem* doneTitle = view->findAll("todoTitle", done).first();
    EXPECT_TRUE(doneTitle->property("font").value<QFont>().strikeOut());
    // Done titles are drawn at about 0.35 opacity and open ones at 0.9. The tolerance allows for
    // rounding in the colour channels.
    EXPECT_NEAR(doneTitle->property("color").value<QColor>().alphaF(), 0.35, 0.01);
    QQuickItem* open = view->findAll("todoTitle", rows(*view)[0]).first();
    EXPECT_FALSE(open->property("font").value<QFont>().strikeOut());
    EXPECT_NEAR(open->property("color").value<QColor>().alphaF(), 0.9, 0.01);
    EXPECT_EQ(view->findAll("checkButton", rows(*view)[0]).first()->property("symbol").toString(),
              "circle");
}

TEST_F(TodoWidgetTest, ReturnAddsOnTopAndEmptiesTheFieldEvenWhenBlank) {
    store.add("stare");
    auto view = show();
    submit(*view, "  nowe  ");
    ASSERT_EQ(rows(*view).size(), 2);
    EXPECT_EQ(title(rows(*view)[0]), "nowe");
    EXPECT_EQ(view->find("draftField")->property("text").toString(), "");

    // A blank text adds nothing, but the field is still cleared.
    submit(*view, "   ");
    EXPECT_EQ(store.items().size(), 2u);
    EXPECT_EQ(view->find("draftField")->property("text").toString(), "");
}

TEST_F(TodoWidgetTest, TheCheckButtonTogglesAndTheDeleteButtonShowsOnlyUnderThePointer) {
    store.add("pierwsze");
    store.add("drugie");
    auto view = show();
    // The top row is "drugie", the one added last.
    QQuickItem* first = rows(*view)[0];
    QQuickItem* deleteButton = view->findAll("deleteButton", first).first();
    EXPECT_FALSE(deleteButton->isVisible());

    QWindow* window = view->root()->window();
    QTest::mouseMove(window,
                     first->mapToScene(QPointF(first->width() / 2, first->height() / 2)).toPoint());
    // Draws a frame after the move, so the row's state under the pointer is settled before it is
    // read.
    view->grab();
    EXPECT_TRUE(deleteButton->isVisible());
    EXPECT_FALSE(view->findAll("deleteButton", rows(*view)[1]).first()->isVisible());

    QQuickItem* check = view->findAll("checkButton", first).first();
    QTest::mouseClick(
        window, Qt::LeftButton, {},
        check->mapToScene(QPointF(check->width() / 2, check->height() / 2)).toPoint());
    EXPECT_TRUE(store.items()[0].done);
    EXPECT_EQ(view->find("openCount")->property("text").toString(), "1");

    // Ticking changed the list, so the row and its button are looked up again and not taken from
    // before the click.
    first = rows(*view)[0];
    deleteButton = view->findAll("deleteButton", first).first();
    // Near the left edge, away from the delete button: the pointer anywhere on the row should
    // bring the button up, not just over its place.
    QTest::mouseMove(window, first->mapToScene(QPointF(2, first->height() / 2)).toPoint());
    view->grab();
    ASSERT_TRUE(deleteButton->isVisible());
    QTest::mouseClick(
        window, Qt::LeftButton, {},
        deleteButton->mapToScene(QPointF(deleteButton->width() / 2, deleteButton->height() / 2))
            .toPoint());
    ASSERT_EQ(store.items().size(), 1u);
    EXPECT_EQ(store.items()[0].title, "pierwsze");

    QTest::mouseMove(window, QPoint(1, 1));  // off every row
    EXPECT_FALSE(view->findAll("deleteButton", rows(*view)[0]).first()->isVisible());
}

TEST_F(TodoWidgetTest, ALongTitleFitsOneLineBesideTheDeleteButton) {
    // 22 characters eight times over, far more than a view 149 wide can show on one line.
    store.add(QString("bardzo długie zadanie ").repeated(8));
    auto view = show();
    QQuickItem* row = rows(*view)[0];
    // The pointer has to be on the row, as the delete button shows only then and the title must
    // leave room for it.
    QTest::mouseMove(view->root()->window(),
                     row->mapToScene(QPointF(4, row->height() / 2)).toPoint());
    view->grab();
    QQuickItem* title = view->findAll("todoTitle", row).first();
    QQuickItem* deleteButton = view->findAll("deleteButton", row).first();
    EXPECT_EQ(title->property("lineCount").toInt(), 1);
    EXPECT_TRUE(title->property("truncated").toBool());
    // Edges are compared in scene coordinates, since the items may have different parents. The
    // half pixel allows for fractional positions.
    EXPECT_LE(deleteButton->mapToScene(QPointF(deleteButton->width(), 0)).x(),
              row->mapToScene(QPointF(row->width(), 0)).x() + 0.5);
    EXPECT_LE(title->mapToScene(QPointF(title->width(), 0)).x(),
              deleteButton->mapToScene(QPointF(0, 0)).x());
}

TEST_F(TodoWidgetTest, AChangeOfTheStoreTouchesOnlyItsRows) {
    storeList(5);
    TodoWidgetModel model;
    // Checks the model's consistency at each of its signals and aborts the test program on a
    // violation.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // From another program: the list as it stands with every title changed,
    // a longer list, or none.
    const auto outside = [&](qsizetype count, const QString& suffix) {
        // The items kept hold on to their ids, so the model can tell a new title from a new row.
        // With four in the store, a count of 7 retitles four and appends three with new ids.
        QList<TodoItem> items = store.items().mid(0, std::min(count, store.items().size()));
        for (TodoItem& item : items) item.title += suffix;
        while (items.size() < count) items.append({QUuid::createUuid(), suffix, false});
        platform.defaults.setValue("todo.items", TodoItem::encode(items));
        ASSERT_TRUE(waitFor([&] { return !store.reading(); }));
    };
    // The steps build on each other, so their order matters. Five stored to-dos become six, are
    // ticked at 2, then cut at 3 and at the end to four. These are retitled, lengthened to seven
    // and finally all removed.
    struct Step {
        const char* name;
        std::function<void()> change;
        // Rows put in, taken out and changed, and the first of them.
        int in, out, changedRows, first;
    } steps[] = {
        {"added on top", [&] { store.add("nowe"); }, 1, 0, 0, 0},
        {"ticked", [&] { store.toggle(store.items()[2]); }, 0, 0, 1, 2},
        {"deleted in the middle", [&] { store.remove(store.items()[3]); }, 0, 1, 0, 3},
        {"deleted last", [&] { store.remove(store.items().last()); }, 0, 1, 0, 4},
        {"retitled outside", [&] { outside(4, " bis"); }, 0, 0, 4, 0},
        {"lengthened outside", [&] { outside(7, " ter"); }, 3, 0, 4, 0},
        {"emptied outside", [&] { platform.defaults.remove("todo.items"); }, 0, 7, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The reset spy is left out on purpose: it gathers over all steps and is checked once at
        // the end.
        for (QSignalSpy* spy : {&inserted, &removed, &changed}) spy->clear();
        step.change();
        // Row signals carry the parent, the first row and the last. Rows 4 to 6 put in give 6 - 4
        // + 1 = 3. Only the first signal is read, so a change split over several would come out
        // too small.
        const auto span = [](const QSignalSpy& spy, int at) {
            return spy.isEmpty() ? 0 : spy[0][at].toInt() - spy[0][1].toInt() + 1;
        };
        EXPECT_EQ(span(inserted, 2), step.in);
        EXPECT_EQ(span(removed, 2), step.out);
        // Changes are summed over all signals, because the model may report them row by row or as
        // ranges.
        int changedRows = 0;
        for (const QList<QVariant>& args : changed)
            changedRows += args[1].toModelIndex().row() - args[0].toModelIndex().row() + 1;
        EXPECT_EQ(changedRows, step.changedRows);
        // INT_MAX stands for no signal, so that it drops out of the minimum. Lengthening inserts
        // at 4 but changes from 0, and so expects 0.
        const auto first = [](const QSignalSpy& spy, bool indexes) {
            if (spy.isEmpty()) return INT_MAX;
            return indexes ? spy[0][0].toModelIndex().row() : spy[0][1].toInt();
        };
        EXPECT_EQ(std::min({first(inserted, false), first(removed, false), first(changed, true)}),
                  step.first);

        // ASSERT, because the loop uses the model's rows as indexes into the store.
        ASSERT_EQ(model.rowCount(), store.items().size());
        for (int row = 0; row < model.rowCount(); ++row) {
            const QVariantMap shown =
                model.data(model.index(row), TodoWidgetModel::ItemRole).toMap();
            const TodoItem& item = store.items()[row];
            EXPECT_EQ(shown.value("id").toString(), item.id.toString(QUuid::WithoutBraces));
            EXPECT_EQ(shown.value("title").toString(), item.title);
            EXPECT_EQ(shown.value("done").toBool(), item.done);
        }
    }
    EXPECT_TRUE(reset.isEmpty());
}

TEST_F(TodoWidgetTest, TenThousandToDosMakeRowsOnlyForWhatIsInSightAndScrollToTheEnd) {
    storeList(10'000);
    auto view = show();
    // Counts the hidden rows too, so ones made ahead or kept in reserve also fall under the limit.
    EXPECT_LT(view->findAll("todoRow").size(), 60);
    ASSERT_FALSE(rows(*view).isEmpty());
    EXPECT_EQ(title(rows(*view)[0]), "0");

    QQuickItem* list = view->find("todoList");
    // Called by name, as the list is a QML item without a C++ type to call it on here.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    QQuickItem* last = rows(*view).last();
    ASSERT_EQ(title(last), "9999");
    // The bottom of the last row has to lie within the list, so the end is really in sight and not
    // cut off.
    EXPECT_LE(last->mapToItem(list, QPointF(0, last->height())).y(), list->height() + 0.5);
    EXPECT_LT(view->findAll("todoRow").size(), 60);

    // Ticking the last one keeps the list where it is.
    const qreal contentY = list->property("contentY").toReal();
    click(*view, view->findAll("checkButton", last).first());
    EXPECT_TRUE(store.items().last().done);
    // Fetched again, in case the tick replaced the row's item.
    last = rows(*view).last();
    EXPECT_EQ(title(last), "9999");
    EXPECT_EQ(view->findAll("checkButton", last).first()->property("symbol").toString(),
              "checkmark.circle.fill");
    EXPECT_EQ(list->property("contentY").toReal(), contentY);
    // Of ten thousand, one is ticked now.
    EXPECT_EQ(view->find("openCount")->property("text").toString(), "9999");
}

TEST_F(TodoWidgetTest, APressThatBringsThePointerInTicksAndDeletesNothing) {
    store.add("drugie");
    store.add("pierwsze");
    auto view = show();
    QQuickItem* first = rows(*view)[0];
    // No move before: the row learns of the pointer from the press itself.
    click(*view, view->findAll("checkButton", first).first());
    // The delete button appears as soon as the row knows of the pointer. The press must still go
    // to the check button, so both to-dos stay and the top one is ticked.
    ASSERT_EQ(store.items().size(), 2u);
    EXPECT_TRUE(store.items()[0].done);
}

}  // namespace
