/*
 * Loads the real notch window at its collapsed size and checks drawn pixels and item properties.
 * Stored settings are changed while the window is up, and the same items must take on the new
 * theme or opening curve without a reload.
 */
#include <gtest/gtest.h>

#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/ViewHarness.h"
#include "views/OpenAnimation.h"

#include <QEasingCurve>
#include <QQmlContext>

namespace {

// The window is exactly as large as the notch. With these radii the sides stand 6 in from the
// edges and the lower corners begin 10 above the bottom, which is what the pixel positions below
// rely on.
const QVariantMap kCollapsed = {{"notchWidth", 185}, {"notchHeight", 32},
                                {"topRadius", 6},    {"bottomRadius", 10}};

TEST(NotchWindowViewTest, DrawsTheNotchOutlineInBlack) {
    FakePlatform platform;
    ViewHarness view("NotchWindow.qml", QSize(185, 32), kCollapsed);
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* notch = view.find("notch");
    ASSERT_NE(notch, nullptr);
    EXPECT_DOUBLE_EQ(notch->width(), 185);
    const QImage image = view.grab();
    ASSERT_EQ(image.size(), QSize(185, 32));
    EXPECT_EQ(image.pixelColor(92, 16), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(4, 0).alpha(), 255);  // the flare meets the top edge
    EXPECT_EQ(image.pixelColor(2, 20).alpha(), 0);   // outside the flare, beside the side
    EXPECT_EQ(image.pixelColor(7, 31).alpha(), 0);   // the rounded lower corner
}

TEST(NotchWindowViewTest, FollowsTheThemeSettingLive) {
    FakePlatform platform;
    ViewHarness view("NotchWindow.qml", QSize(185, 32), kCollapsed);
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    // Nothing is stored yet, so the fallback theme shows.
    EXPECT_EQ(view.find("backdrop")->property("theme").toString(), "classic");
    EXPECT_EQ(view.grab().pixelColor(92, 16), QColor(Qt::black));

    platform.defaults.setValue("notch.theme", "terminal");
    EXPECT_EQ(view.find("backdrop")->property("theme").toString(), "terminal");
    EXPECT_EQ(view.find("border")->property("theme").toString(), "terminal");
    const QColor centre = view.grab().pixelColor(92, 16);
    EXPECT_GT(centre.green(), centre.red());  // the dark green screen
}

TEST(NotchWindowViewTest, OutlineMovesWithTheChosenOpeningCurve) {
    FakePlatform platform;
    platform.defaults.setValue("openAnimation", "mist");
    ViewHarness view("NotchWindow.qml", QSize(185, 32), kCollapsed);
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    // The animation is found by its id in the root's QML context, since it isn't an item that the
    // harness could find by name.
    QObject* animation = qmlContext(view.root())->objectForName("openWidth");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->property("duration").toInt(), 500);
    const auto easing = animation->property("easing").value<QEasingCurve>();
    EXPECT_EQ(easing.type(), QEasingCurve::BezierSpline);  // ease-out

    platform.defaults.setValue("openAnimation", "gummy");
    // The animation object fetched earlier must change in place; a new one would leave this
    // pointer with the old values.
    EXPECT_EQ(animation->property("duration").toInt(), OpenAnimation(OpenAnimation::Gummy).durationMs());
    EXPECT_NEAR(animation->property("easing").value<QEasingCurve>().valueForProgress(0.1),
                OpenAnimation(OpenAnimation::Gummy).easingCurve().valueForProgress(0.1), 1e-9);
}

}  // namespace
