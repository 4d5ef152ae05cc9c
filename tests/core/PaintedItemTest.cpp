#include <gtest/gtest.h>

#include <QPainter>
#include <QQuickWindow>

#include "core/PaintedItem.h"
#include "support/PaintedSwatch.h"

namespace {

using Swatch = PaintedSwatch;

// A red disc in the left half of the item, nothing in the right half.
class Disc : public PaintedItem {
public:
    using PaintedItem::PaintedItem;
    void paint(QPainter* painter) override {
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::red);
        painter->drawEllipse(QRectF(0, 0, height(), height()));
    }
};

// The picture shows what the item paints, on its fill colour, smoothed when
// the item asks for antialiasing, and follows every repaint and resize.
TEST(PaintedItemTest, ThePictureShowsWhatTheItemPaints) {
    QQuickWindow window;
    window.setColor(Qt::green);
    window.resize(60, 40);
    Disc disc(window.contentItem());
    disc.setSize(QSizeF(40, 20));
    Swatch swatch(window.contentItem());
    swatch.setY(20);
    swatch.setSize(QSizeF(20, 20));
    window.show();
    const auto at = [&](int x, int y) { return QColor(window.grabWindow().pixel(x, y)); };

    EXPECT_EQ(at(10, 10), QColor(Qt::red));
    EXPECT_EQ(at(30, 10), QColor(Qt::green)) << "a transparent fill shows what lies beneath";
    disc.setFillColor(Qt::blue);
    EXPECT_EQ(at(30, 10), QColor(Qt::blue));

    // Along the disc's rim, antialiasing blends red into the fill.
    const auto blended = [&] {
        const QImage shot = window.grabWindow();
        for (int x = 0; x < 20; ++x) {
            const QColor pixel = shot.pixel(x, 3);
            if (pixel != QColor(Qt::red) && pixel != QColor(Qt::blue)) return true;
        }
        return false;
    };
    EXPECT_FALSE(blended());
    disc.setAntialiasing(true);
    EXPECT_TRUE(blended());

    swatch.colour = Qt::yellow;
    swatch.update();
    EXPECT_EQ(at(10, 30), QColor(Qt::yellow));
    swatch.setWidth(50);
    EXPECT_EQ(at(45, 30), QColor(Qt::yellow));
    swatch.colour = Qt::magenta;
    swatch.update();
    EXPECT_EQ(at(5, 30), QColor(Qt::magenta));
    EXPECT_EQ(at(45, 30), QColor(Qt::magenta));
}

// On the software scene graph (the tests' own) a hidden or blank item holds
// no picture: it paints nothing while hidden or blank and paints afresh when
// it shows again, whether it hid itself, hid with its parent or was blank.
TEST(PaintedItemTest, AHiddenOrBlankItemPaintsAfreshWhenItShowsAgain) {
    enum How { ItemHides, ParentHides, TurnsBlank };
    for (const How how : {ItemHides, ParentHides, TurnsBlank}) {
        SCOPED_TRACE(how);
        QQuickWindow window;
        window.setColor(Qt::black);
        window.resize(40, 40);
        QQuickItem holder(window.contentItem());
        holder.setSize(QSizeF(40, 40));
        Swatch swatch(&holder);
        swatch.setSize(QSizeF(20, 20));
        window.show();
        const auto red = [&] { return qRed(window.grabWindow().pixel(10, 10)); };
        ASSERT_EQ(red(), 255);

        const auto show = [&](bool shown) {
            if (how == TurnsBlank) {
                swatch.isBlank = !shown;
                swatch.update();
            } else {
                (how == ParentHides ? holder : swatch).setVisible(shown);
            }
        };
        show(false);
        EXPECT_EQ(red(), 0);
        const int painted = swatch.paints;
        swatch.update();
        window.grabWindow();
        EXPECT_EQ(swatch.paints, painted);

        show(true);
        EXPECT_EQ(red(), 255);
        EXPECT_EQ(swatch.paints, painted + 1);
    }
}

}  // namespace
