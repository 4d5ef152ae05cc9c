#include <gtest/gtest.h>

#include <QTest>

#include "core/Accent.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/QtPrinters.h"
#include "support/ViewHarness.h"
#include "widgets/TodoStore.h"

namespace {

class TodoWidgetTest : public ::testing::Test {
protected:
    FakePlatform platform;
    TodoStore& store = TodoStore::shared();

    std::unique_ptr<ViewHarness> show() {
        auto view = std::make_unique<ViewHarness>("TodoWidget.qml", QSize(149, 140));
        EXPECT_TRUE(view->root()) << view->errors().toStdString();
        view->grab();  // laid out
        return view;
    }
    // The rows shown, laid out.
    QList<QQuickItem*> rows(ViewHarness& view) {
        view.grab();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return view.findAll("todoRow");
    }
    static QRgb rgba(const QVariant& color) { return color.value<QColor>().rgba(); }
    QString title(QQuickItem* row) const {
        return row->property("row").toMap().value("title").toString();
    }
    void submit(ViewHarness& view, const QString& text) {
        QQuickItem* field = view.find("draftField");
        field->setProperty("text", text);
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
    FakePlatform platform;
    platform.defaults.setValue("todo.items", QString("[]"));  // a text, not data
    ViewHarness view("TodoWidget.qml", QSize(149, 140));
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    view.grab();
    EXPECT_FALSE(view.find("emptyText")->isVisible());
    QQuickItem* problem = view.find("problemText");
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->isVisible());
    EXPECT_TRUE(problem->property("text").toString().startsWith(
        "Zapisanej listy zadań nie da się odczytać"));
    EXPECT_LE(problem->height(), view.find("todoList")->parentItem()->height()) << "fits";
}

TEST_F(TodoWidgetTest, CountsTheOpenOnesAndDimsTheDoneOnes) {
    store.add("a");
    store.add("b");
    store.add("c");
    store.toggle(store.items()[1]);
    auto view = show();
    EXPECT_EQ(view->find("openCount")->property("text").toString(), "2");
    EXPECT_EQ(rgba(view->find("openCount")->property("color")), Accent::accentColor().rgba());
    ASSERT_EQ(rows(*view).size(), 3);
    QQuickItem* done = rows(*view)[1];
    EXPECT_EQ(title(done), "b");
    QQuickItem* check = view->findAll("checkButton", done).first();
    EXPECT_EQ(check->property("symbol").toString(), "checkmark.circle.fill");
    EXPECT_EQ(rgba(check->property("labelColor")), Accent::accentColor().rgba());
    QQuickItem* doneTitle = view->findAll("todoTitle", done).first();
    EXPECT_TRUE(doneTitle->property("font").value<QFont>().strikeOut());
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

    submit(*view, "   ");
    EXPECT_EQ(store.items().size(), 2u);
    EXPECT_EQ(view->find("draftField")->property("text").toString(), "");
}

TEST_F(TodoWidgetTest, TheCheckButtonTogglesAndTheDeleteButtonShowsOnlyUnderThePointer) {
    store.add("pierwsze");
    store.add("drugie");
    auto view = show();
    QQuickItem* first = rows(*view)[0];
    QQuickItem* deleteButton = view->findAll("deleteButton", first).first();
    EXPECT_FALSE(deleteButton->isVisible());

    QWindow* window = view->root()->window();
    QTest::mouseMove(window,
                     first->mapToScene(QPointF(first->width() / 2, first->height() / 2)).toPoint());
    view->grab();
    EXPECT_TRUE(deleteButton->isVisible());
    EXPECT_FALSE(view->findAll("deleteButton", rows(*view)[1]).first()->isVisible());

    QQuickItem* check = view->findAll("checkButton", first).first();
    QTest::mouseClick(
        window, Qt::LeftButton, {},
        check->mapToScene(QPointF(check->width() / 2, check->height() / 2)).toPoint());
    EXPECT_TRUE(store.items()[0].done);
    EXPECT_EQ(view->find("openCount")->property("text").toString(), "1");

    first = rows(*view)[0];
    deleteButton = view->findAll("deleteButton", first).first();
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
    store.add(QString("bardzo długie zadanie ").repeated(8));
    auto view = show();
    QQuickItem* row = rows(*view)[0];
    QTest::mouseMove(view->root()->window(),
                     row->mapToScene(QPointF(4, row->height() / 2)).toPoint());
    view->grab();
    QQuickItem* title = view->findAll("todoTitle", row).first();
    QQuickItem* deleteButton = view->findAll("deleteButton", row).first();
    EXPECT_EQ(title->property("lineCount").toInt(), 1);
    EXPECT_TRUE(title->property("truncated").toBool());
    EXPECT_LE(deleteButton->mapToScene(QPointF(deleteButton->width(), 0)).x(),
              row->mapToScene(QPointF(row->width(), 0)).x() + 0.5);
    EXPECT_LE(title->mapToScene(QPointF(title->width(), 0)).x(),
              deleteButton->mapToScene(QPointF(0, 0)).x());
}

}  // namespace
