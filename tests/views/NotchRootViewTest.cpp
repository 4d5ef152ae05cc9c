#include <gtest/gtest.h>

#include <QCoreApplication>

#include "activities/ActivityCenter.h"
#include "fakes/FakePlatform.h"
#include "notch/NotchState.h"
#include "support/ViewHarness.h"

namespace {

NotchState::Geometry notchedScreen() {
    NotchState::Geometry g;
    g.notchSize = {185, 32};
    g.hasNotch = true;
    return g;
}

TEST(NotchRootViewTest, OpensIntoTheExpandedPanelAndCollapsesBack) {
    FakePlatform platform;
    NotchState state(notchedScreen());
    ViewHarness view("NotchRootView.qml", QSize(1200, 260),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* shell = view.find("shell");
    ASSERT_NE(shell, nullptr);
    const QSizeF idle = state.collapsedSize(NotchState::CollapsedMode::Idle);
    EXPECT_DOUBLE_EQ(shell->width(), idle.width());
    EXPECT_DOUBLE_EQ(shell->height(), idle.height());
    EXPECT_EQ(view.find("tabPill"), nullptr);
    EXPECT_EQ(view.grab().pixelColor(600, 16), QColor(Qt::black));

    state.setIsExpanded(true);
    QCoreApplication::processEvents();
    EXPECT_NE(view.find("tabPill"), nullptr);

    state.setIsExpanded(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.find("expandedContent")->property("item").value<QQuickItem*>(), nullptr);
}

}  // namespace

namespace {

TEST(NotchRootViewTest, ADeviceActivityShowsTheDeviceCard) {
    FakePlatform platform;
    NotchState state(notchedScreen());
    ViewHarness view("NotchRootView.qml", QSize(1200, 260),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    Activity usb("cable.connector", "USB", "", Qt::white);
    usb.device =
        DeviceInfo{"Klawiatura", "Acme", DeviceInfo::Category::keyboard, std::nullopt, true};
    ActivityCenter::shared().show(usb, 3);
    QCoreApplication::processEvents();
    QQuickItem* name = view.find("nameText");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), "Klawiatura");
    EXPECT_EQ(view.find("plainRow")->isVisible(), false);

    // A plain activity shows its row with its icon and value instead.
    Activity volume("speaker.wave.2.fill", QString::fromUtf8("Głośność"), "40%", Qt::white);
    ActivityCenter::shared().show(volume, 3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.find("plainRow")->isVisible());
    EXPECT_EQ(view.find("value")->property("text").toString(), "40%");
}

}  // namespace
