#include <gtest/gtest.h>

#include <QCoreApplication>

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
