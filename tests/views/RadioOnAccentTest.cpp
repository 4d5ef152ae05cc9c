/*
 * Puts a theme in force through the shared writers bridge and theme centre, opens the radio view
 * and compares the colours of its labels and volume slider with that theme. Then the theme is
 * taken away while the view stays open, and the label has to follow.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "companions/writers/WritersBridge.h"
#include "core/Accent.h"
#include "core/NotchState.h"
#include "core/NotchTab.h"
#include "fakes/FakePlatform.h"
#include "media/RadioService.h"
#include "support/ViewHarness.h"
#include "views/AppThemeCenter.h"

namespace {

// What the radio tab draws on the accent takes the theme's on-accent colour
// (white for the word processor's blue), and its volume slider the accent.
TEST(RadioOnAccentTest, LabelsOnTheAccentAndTheVolumeFollowTheTheme) {
    FakePlatform platform;
    NotchState::Geometry geometry;
    geometry.notchSize = QSizeF(185, 32);
    geometry.hasNotch = true;
    NotchState notch(geometry);
    // Mode and application name come before the refresh, because the theme for the tab is worked
    // out from them.
    WritersBridge::shared().setMode(WritersBridge::Mode::Docs);
    WritersBridge::shared().setAppName("LibreOffice Writer");
    AppThemeCenter::shared().setTab(&notch, NotchTab::Tab::Writers);
    AppThemeCenter::shared().refresh();
    ASSERT_TRUE(AppTheme::current());
    const QColor onAccent = AppTheme::current()->onAccent;
    ASSERT_EQ(onAccent, QColor(Qt::white));
    // This makes the favourites chip the selected one, drawn on the accent. The popular chip stays
    // unselected and keeps its white at 75 percent.
    RadioService::shared().selectSource(RadioService::Source::favorites);

    ViewHarness view("RadioView.qml", QSize(900, 150));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    EXPECT_EQ(view.find("playButton")->property("labelColor").value<QColor>(), onAccent);
    QQuickItem* chip = view.find("favoritesChip");
    ASSERT_TRUE(chip->property("selected").toBool());
    EXPECT_EQ(chip->property("labelColor").value<QColor>(), onAccent);
    EXPECT_EQ(view.find("popularChip")->property("labelColor").value<QColor>(),
              QColor::fromRgbF(1, 1, 1, 0.75));

    QQuickItem* volume = view.find("volume");
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->property("tint").value<QColor>(), Accent::accentColor());
    EXPECT_LE(volume->height(), 14);

    // With no tab there is no theme for the accent, and the play label goes back to black.
    AppThemeCenter::shared().setTab(&notch, std::nullopt);
    AppThemeCenter::shared().refresh();
    EXPECT_EQ(view.find("playButton")->property("labelColor").value<QColor>(), QColor(Qt::black));
}

}  // namespace
