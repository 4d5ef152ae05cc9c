#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "fakes/FakePlatform.h"
#include "support/ViewHarness.h"
#include "support/WaitFor.h"

// Where a control's help shows: within the bounds it was given, wherever the
// control has moved to meanwhile, and clear of the rows beside the control.
namespace {

class HelpTipTest : public ::testing::Test {
protected:
    HelpTipTest() : view("Placeholder.qml", QSize(320, 240)) {}

    QQuickItem* add(const QByteArray& qml) {
        return view.add("import Brimlet\n" + qml, view.root());
    }
    // Points at `control` until its help shows; the help's rectangle in the
    // scene.
    QRectF helpOf(QQuickItem* control) {
        QQuickItem* tip = view.find(control->objectName() + "Tip");
        const QPointF centre = control->mapToScene({control->width() / 2, control->height() / 2});
        QTest::mouseMove(control->window(), centre.toPoint());
        QObject* popup = nullptr;
        if (!waitFor([&] {
                popup = tip->property("item").value<QObject*>();
                return popup && popup->property("opened").toBool();
            }))
            return {};
        return control->mapRectToScene(
            QRectF(popup->property("x").toDouble(), popup->property("y").toDouble(),
                   popup->property("width").toDouble(), popup->property("height").toDouble()));
    }
    // Points away from every control: the help goes.
    void pointAway() { QTest::mouseMove(view.root()->window(), QPoint(319, 239)); }

    FakePlatform platform;
    ViewHarness view;
};

// A help made while the control stood at the top of a shelf, shown again
// once the shelf scrolled the control down to its bottom, shows above it
// inside the shelf, not where it stood before.
TEST_F(HelpTipTest, AHelpMadeBeforeItsListScrolledStaysWithinItsBounds) {
    QQuickItem* content =
        add("Item { width: 320; height: 240\n"
            "  Flickable { id: shelf; objectName: 'shelf'; x: 40; y: 40; width: 200; height: 120\n"
            "    contentHeight: 400; clip: true\n"
            "    Rectangle { objectName: 'file'; y: 10; width: 80; height: 30\n"
            "      HelpTip { objectName: 'fileTip'; delay: 0; bounds: shelf\n"
            "                text: '/home/ola/Dokumenty/Sprawozdanie.pdf' } } } }");
    ASSERT_NE(content, nullptr) << view.errors().toStdString();
    QQuickItem* shelf = view.find("shelf");
    QQuickItem* file = view.find("file");
    const QRectF inside = shelf->mapRectToScene(QRectF(0, 0, shelf->width(), shelf->height()));

    const QRectF before = helpOf(file);
    EXPECT_TRUE(inside.contains(before))
        << before.x() << "," << before.y() << " " << before.width() << "x" << before.height();
    pointAway();
    // The file now stands at the shelf's bottom edge.
    shelf->setProperty("contentY", -80);
    QCoreApplication::processEvents();
    const QRectF help = helpOf(file);
    EXPECT_TRUE(inside.contains(help))
        << help.x() << "," << help.y() << " " << help.width() << "x" << help.height();
}

// In a column of rows 4 points apart, a help beside its row hides neither
// the row above nor the row below.
TEST_F(HelpTipTest, AHelpBesideItsRowHidesNoOtherRow) {
    QQuickItem* content =
        add("Item { id: board; width: 320; height: 240\n"
            "  Column { x: 180; y: 40; width: 130; spacing: 4\n"
            "    Repeater { model: 3\n"
            "      Rectangle { objectName: 'row' + index; width: 130; height: 25\n"
            "        HelpTip { objectName: 'row' + index + 'Tip'; delay: 0; beside: true\n"
            "                  bounds: board\n"
            "                  text: 'Brak miejsca – usuń najpierw inny widżet' } } } } }");
    ASSERT_NE(content, nullptr) << view.errors().toStdString();
    const auto rect = [](QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    const QRectF help = helpOf(view.find("row1"));
    ASSERT_FALSE(help.isEmpty());
    EXPECT_FALSE(help.intersects(rect(view.find("row0"))));
    EXPECT_FALSE(help.intersects(rect(view.find("row2"))));
    EXPECT_TRUE(rect(content).contains(help));
}

// A clipboard card fills its widget to the panel's edge: its help shows
// within the widget, not below it past the edge.
TEST_F(HelpTipTest, AClipboardCardsHelpStaysWithinItsWidget) {
    QQuickItem* widget =
        add("Item { id: widget; x: 40; y: 20; width: 150; height: 110\n"
            "  ClipCard { objectName: 'card'; anchors.fill: parent; tipBounds: widget\n"
            "             preview: 'Zebranie o 10:00'; caption: 'przed chwilą'\n"
            "             tooltip: 'Kliknij, aby skopiować ponownie' } }");
    ASSERT_NE(widget, nullptr) << view.errors().toStdString();
    QQuickItem* card = view.find("card");
    QQuickItem* tip = view.find("help");
    ASSERT_NE(tip, nullptr);
    QTest::mouseMove(card->window(),
                     card->mapToScene({card->width() / 2, card->height() / 2}).toPoint());
    QObject* popup = nullptr;
    ASSERT_TRUE(waitFor([&] {
        popup = tip->property("item").value<QObject*>();
        return popup && popup->property("opened").toBool();
    }));
    const QRectF help = card->mapRectToScene(
        QRectF(popup->property("x").toDouble(), popup->property("y").toDouble(),
               popup->property("width").toDouble(), popup->property("height").toDouble()));
    EXPECT_TRUE(widget->mapRectToScene(QRectF(0, 0, 150, 110)).contains(help))
        << help.y() << "+" << help.height();
}

}  // namespace
