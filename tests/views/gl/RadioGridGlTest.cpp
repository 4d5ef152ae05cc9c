#include <gtest/gtest.h>

#include <QTest>

#include "fakes/FakePlatform.h"
#include "media/RadioService.h"
#include "support/ViewHarness.h"

namespace {

RadioStation station(int n) {
    RadioStation s;
    s.id = QString::number(n);
    s.name = "Radio " + s.id;
    s.url = "http://127.0.0.1:1/" + s.id;
    return s;
}

// The summed alpha of three columns of a picture, from `x` on.
int alphaOfColumns(const QImage& image, int x) {
    int sum = 0;
    for (int column = x; column < x + 3; ++column)
        for (int y = 0; y < image.height(); ++y) sum += qAlpha(image.pixel(column, y));
    return sum;
}

// On a scene graph that runs masks the station grid's tiles fade out over
// the last 3 % of its width.
TEST(RadioGridOnOpenGl, TheTilesFadeOutAtTheTrailingEdge) {
    FakePlatform platform;
    RadioService& radio = RadioService::shared();
    for (int i = 1; i <= 12; ++i) radio.toggleFavorite(station(i));
    radio.selectSource(RadioService::Source::favorites);
    // The grid is 600 wide: its third column of tiles reaches its edge.
    ViewHarness view("RadioView.qml", QSize(4 + 250 + 12 + 600 + 4, 150));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* grid = view.find("stationGrid");
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->width() == 600; }, 5000)) << grid->width();
    const QPointF origin = grid->mapToItem(view.root(), QPointF());
    const QImage picture =
        view.grab().copy(QRect(origin.toPoint(), QSize(600, int(grid->height()))));
    const int inside = alphaOfColumns(picture, 507);
    ASSERT_GT(inside, 0);
    EXPECT_LT(alphaOfColumns(picture, 597), inside / 3);
    EXPECT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
}

}  // namespace
