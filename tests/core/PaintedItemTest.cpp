#include <gtest/gtest.h>

#include <QPainter>
#include <QQuickWindow>

#include "core/PaintedItem.h"

namespace {

class Swatch : public PaintedItem {
public:
    using PaintedItem::PaintedItem;
    int paints = 0;
    void paint(QPainter* painter) override {
        ++paints;
        painter->fillRect(boundingRect(), Qt::red);
    }
};

// On the software scene graph (the tests' own) a hidden item holds no
// picture: it paints nothing while hidden and paints afresh when it shows,
// whether it hid itself or with its parent.
TEST(PaintedItemTest, AHiddenItemPaintsAfreshWhenItShowsAgain) {
    for (const bool parentHides : {false, true}) {
        SCOPED_TRACE(parentHides ? "the parent hides" : "the item hides");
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

        QQuickItem& hiding = parentHides ? holder : swatch;
        hiding.setVisible(false);
        EXPECT_EQ(red(), 0);
        const int painted = swatch.paints;
        swatch.update();
        window.grabWindow();
        EXPECT_EQ(swatch.paints, painted);

        hiding.setVisible(true);
        EXPECT_EQ(red(), 255);
        EXPECT_EQ(swatch.paints, painted + 1);
    }
}

}  // namespace
