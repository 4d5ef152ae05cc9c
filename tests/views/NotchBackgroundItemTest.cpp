#include <gtest/gtest.h>

#include <QQuickWindow>

#include "views/NotchBackgroundItem.h"

namespace {

// The same background kept whole, as the reference for the stretched one.
class WholeBackground : public NotchBackgroundItem {
public:
    using NotchBackgroundItem::NotchBackgroundItem;
    std::optional<Insets> alikeColumns() const override { return std::nullopt; }
};

using Background = NotchRootViewModel::Background;

struct Look {
    const char* name;
    Background background = Background::Black;
    bool rim = false;
    bool shadow = false;
    bool hollow = false;
    bool island = false;
};

void dress(NotchBackgroundItem& item, const Look& look) {
    item.setBackground(look.background);
    item.setPrimaryTint(QColor(40, 90, 200));
    item.setSecondaryTint(QColor(200, 60, 120));
    item.setRim(look.rim);
    item.setShadow(look.shadow);
    item.setHollow(look.hollow);
    item.setIsland(look.island);
    item.setTopRadius(12);
    item.setBottomRadius(22);
    item.setAntialiasing(true);
}

struct Scene {
    QQuickWindow window;
    std::unique_ptr<NotchBackgroundItem> item;

    explicit Scene(bool whole) {
        window.setColor(QColor(90, 160, 90));
        window.resize(720, 200);
        if (whole)
            item = std::make_unique<WholeBackground>(window.contentItem());
        else
            item = std::make_unique<NotchBackgroundItem>(window.contentItem());
        window.show();
    }
};

// A wide background keeps its corners and a sliver of its straight middle;
// stretched across, it shows pixel for pixel what the whole picture shows,
// in every look, also where it lies between pixels, and as it grows and
// shrinks (too narrow to cut, it is kept whole).
TEST(NotchBackgroundItemTest, TheStretchedMiddleLooksLikeTheWholePicture) {
    const Look looks[] = {
        {"black"},
        {"gradient", Background::Gradient},
        {"glass", Background::Glass},
        {"rim", Background::Black, true},
        {"shadow", Background::Black, false, true},
        {"hollow shadow", Background::Black, false, true, true},
        {"island", Background::Gradient, false, false, false, true},
    };
    const QRectF places[] = {{10, 0, 600, 120},
                             {10.5, 3.25, 600.5, 120.5},
                             {4, 4, 90, 40},
                             {4, 4, 30, 40},
                             {20, 0, 400, 150}};
    for (const Look& look : looks) {
        Scene stretched(false), whole(true);
        dress(*stretched.item, look);
        dress(*whole.item, look);
        for (const QRectF& place : places) {
            SCOPED_TRACE(::testing::Message()
                         << look.name << " at " << place.x() << "," << place.y() << " "
                         << place.width() << "x" << place.height());
            for (Scene* scene : {&stretched, &whole}) {
                scene->item->setPosition(place.topLeft());
                scene->item->setSize(place.size());
            }
            const QImage shown = stretched.window.grabWindow();
            const QImage expected = whole.window.grabWindow();
            ASSERT_EQ(shown.size(), expected.size());
            int differing = 0;
            for (int y = 0; y < expected.height(); ++y)
                for (int x = 0; x < expected.width(); ++x)
                    if (shown.pixel(x, y) != expected.pixel(x, y)) ++differing;
            EXPECT_EQ(differing, 0);
        }
    }
}

}  // namespace
