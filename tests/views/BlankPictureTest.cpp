/*
 * Checks that the blank() of a painted item agrees with what it paints. The cases are named
 * factories: a border and a backdrop for each theme, a backdrop with a fill, and the splash at
 * several times. Each item is made, given a size and painted into a transparent image, which is
 * then searched for a pixel with some alpha.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

#include "core/NotchTheme.h"
#include "views/SplashDropletsItem.h"
#include "views/ThemeBackdrop.h"
#include "views/ThemeBorder.h"

namespace {

bool paintsAnything(PaintedItem& item) {
    QImage picture(item.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The painter lives in a block of its own so that it has finished with the picture before
        // the pixels are read.
        QPainter painter(&picture);
        item.paint(&painter);
    }
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0) return true;
    return false;
}

// An item that calls itself blank holds no picture on the software scene
// graph, so it must paint nothing at all then; and it must not call itself
// blank while it paints something.
TEST(BlankPictureTest, AnItemIsBlankExactlyWhenItPaintsNothing) {
    struct Case {
        std::string name;
        std::function<std::unique_ptr<PaintedItem>()> make;
    };
    std::vector<Case> cases;
    for (const NotchTheme& theme : NotchTheme::allCases()) {
        const QString raw = theme.rawName();
        // The name is captured by value because the factory runs only after this loop has ended.
        cases.push_back({"border " + raw.toStdString(), [raw] {
                             auto border = std::make_unique<ThemeBorder>();
                             border->setTheme(raw);
                             return border;
                         }});
        cases.push_back({"backdrop " + raw.toStdString(), [raw] {
                             auto backdrop = std::make_unique<ThemeBackdrop>();
                             backdrop->setTheme(raw);
                             return backdrop;
                         }});
    }
    cases.push_back({"classic backdrop over a fill", [] {
                         auto backdrop = std::make_unique<ThemeBackdrop>();
                         backdrop->setFill(Qt::darkBlue);
                         return backdrop;
                     }});
    for (const double elapsed : {0.0, 0.3, 10.0}) {
        cases.push_back({"splash at " + std::to_string(elapsed), [elapsed] {
                             auto splash = std::make_unique<SplashDropletsItem>();
                             // The time is held to the splash's lifetime, so 10 s lands on its
                             // very end when the lifetime is shorter than that.
                             splash->setElapsed(std::min(elapsed, splash->lifetime()));
                             return splash;
                         }});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto item = c.make();
        // The size has to be set first, since paintsAnything makes its picture as large as the
        // item.
        item->setSize(QSizeF(300, 90));
        EXPECT_EQ(item->blank(), !paintsAnything(*item));
    }
}

}  // namespace
