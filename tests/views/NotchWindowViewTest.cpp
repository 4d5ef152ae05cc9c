#include <gtest/gtest.h>

#include "support/ViewHarness.h"

namespace {

TEST(NotchWindowViewTest, DrawsABlackNotchWithRoundedLowerCorners) {
    ViewHarness view("NotchWindow.qml", QSize(185, 32),
                     {{"notchWidth", 185}, {"notchHeight", 32}, {"bottomRadius", 10}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* notch = view.find("notch");
    ASSERT_NE(notch, nullptr);
    EXPECT_DOUBLE_EQ(notch->width(), 185);
    const QImage image = view.grab();
    ASSERT_EQ(image.size(), QSize(185, 32));
    EXPECT_EQ(image.pixelColor(92, 16), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(0, 31).alpha(), 0);  // the rounded corner
}

}  // namespace
