/*
 * Drives the mirror's view model, its lamp and its QML view on a fake platform whose clock and
 * camera the tests move by hand. The fixture ties a model to a notch state, and what an action did
 * is read back from the settings, the notch and the camera. Tests that load the QML get a second
 * model inside the view, which shares the settings, the fake camera and the fixture's notch state.
 * Camera frames pass through a queue and then the event loop before a model shows them.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "core/NotchState.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "mirror/MirrorLamp.h"
#include "mirror/MirrorView.h"
#include "mirror/MirrorViewModel.h"
#include "support/PopupTexts.h"
#include "support/QtPrinters.h"
#include "support/ViewHarness.h"

namespace {

QImage filled(QRgb colour) {
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

class MirrorViewTest : public ::testing::Test {
protected:
    MirrorViewTest() { mirror.setNotchState(&state); }

    // Gathers the marked entries into a list, so that no selection or a double one shows up as a
    // mismatch too.
    QStringList selectedSizes() const {
        QStringList selected;
        for (const QVariant& entry : mirror.sizes())
            if (entry.toMap().value("selected").toBool())
                selected << entry.toMap().value("raw").toString();
        return selected;
    }

    // Members are destroyed in reverse order: the model goes first, while the notch state it
    // points to and the fake platform still exist.
    FakePlatform platform;
    NotchState state{NotchState::Geometry{QSizeF(185, 32), true}};
    MirrorViewModel mirror;
};

TEST_F(MirrorViewTest, SizesFollowTheStoredText) {
    struct Case {
        const char* stored;
        MirrorView::Size size;
        QStringList selected;
        bool small;
    };
    // The stored text is matched exactly, capitals included. Text that matches no size, such as
    // "Small" or an empty string, gives the medium size but marks no entry as selected.
    for (const Case& c : {Case{"small", MirrorView::Size::Small, {"small"}, true},
                          Case{"huge", MirrorView::Size::Huge, {"huge"}, false},
                          Case{"Small", MirrorView::Size::Medium, {}, false},
                          Case{"", MirrorView::Size::Medium, {}, false}}) {
        // The same model is asked after each write, so its answers have to follow the settings,
        // not a value read when it was made.
        Settings::mirrorSize.set(c.stored);
        EXPECT_EQ(MirrorView::storedSize(), c.size) << c.stored;
        EXPECT_EQ(selectedSizes(), c.selected) << c.stored;
        EXPECT_EQ(mirror.smallSize(), c.small) << c.stored;
        EXPECT_EQ(mirror.sliderWidth(), c.small ? 44 : 70) << c.stored;
    }
    // Nothing stored differs from an empty text stored: here the default applies and medium is
    // marked.
    Settings::mirrorSize.remove();
    EXPECT_EQ(selectedSizes(), QStringList{"medium"});
}

TEST_F(MirrorViewTest, SizeAndLampButtonsHoldTheNotchOpen) {
    mirror.chooseSize("large");
    EXPECT_EQ(Settings::mirrorSize.value(), "large");
    EXPECT_EQ(state.holdOpenUntil(), platform.clock.now().addSecs(2));

    // Goes past the first hold, so that the next one can only come from the lamp button: the first
    // ended 2 seconds after the start, the second ends at 7.
    platform.clock.advance(5);
    EXPECT_TRUE(mirror.bulbs());
    EXPECT_EQ(mirror.cardShadowOpacity(), 0.35);
    mirror.toggleBulbs();
    EXPECT_EQ(state.holdOpenUntil(), platform.clock.now().addSecs(2));
    EXPECT_FALSE(mirror.bulbs());
    EXPECT_EQ(mirror.lampSymbol(), "light.min");
    EXPECT_EQ(mirror.lampHelp(), "Włącz lampę");
    EXPECT_EQ(mirror.cardShadowOpacity(), 0);
}

// Two waits run one after the other: the notch's opening, then kSettleTime counted from its end.
// Until both are over the live picture stays hidden and a still from the camera stands in for it.
TEST_F(MirrorViewTest, LivePictureWaitsForTheOpeningAndHalfASecondMore) {
    state.setIsExpanded(true);
    ASSERT_TRUE(state.dropping());
    mirror.shown();
    EXPECT_TRUE(mirror.settling());
    EXPECT_TRUE(mirror.liveHidden());

    platform.camera.run();
    platform.camera.deliver(filled(qRgb(0, 255, 0)));
    // The order matters: the queue has to finish converting the frame before the event loop can
    // hand the still to the model.
    mirror.camera()->drainFrames();
    QCoreApplication::processEvents();
    EXPECT_FALSE(mirror.stillPicture().isNull());

    // The opening alone is not enough; the live picture is still hidden until the second wait has
    // passed.
    platform.clock.advance(NotchState::openingTime());
    ASSERT_FALSE(state.dropping());
    EXPECT_TRUE(mirror.liveHidden());
    platform.clock.advance(MirrorViewModel::kSettleTime);
    EXPECT_FALSE(mirror.settling());
    EXPECT_FALSE(mirror.liveHidden());
    // The still is given up once the live picture shows.
    EXPECT_TRUE(mirror.stillPicture().isNull());
}

TEST_F(MirrorViewTest, ChosenInAnOpenPanelTheLivePictureShowsAtOnce) {
    state.setIsExpanded(true);
    platform.clock.advance(NotchState::openingTime() + 1);
    // Made only now, so it first meets a notch that has finished opening and has nothing to wait
    // for. The fixture's model is never shown in this test, so the one camera start is this
    // model's.
    MirrorViewModel shownLater;
    shownLater.setNotchState(&state);
    shownLater.shown();
    EXPECT_FALSE(shownLater.settling());
    EXPECT_FALSE(shownLater.liveHidden());
    EXPECT_EQ(platform.camera.starts, 1);
}

TEST_F(MirrorViewTest, StatusAndBlurFollowTheCamera) {
    EXPECT_EQ(mirror.statusText(), "Uruchamianie kamery…");
    EXPECT_EQ(mirror.statusSymbol(), "video");
    EXPECT_EQ(mirror.blurUnavailableHelp(), "");
    // One toggle has to reach both the stored setting and the camera model.
    mirror.toggleBlur();
    EXPECT_TRUE(Settings::mirrorBlur.value());
    EXPECT_TRUE(mirror.camera()->blur());
    mirror.toggleBlur();
    EXPECT_FALSE(mirror.camera()->blur());

    platform.camera.denied = true;
    mirror.shown();
    EXPECT_EQ(mirror.statusText(), "Brak dostępu do kamery");
    EXPECT_EQ(mirror.statusSymbol(), "video.slash");

    // Showing the mirror again asks for the camera anew, so the earlier refusal gives way to the
    // state that follows, here a failure.
    platform.camera.denied = false;
    mirror.shown();
    platform.camera.fail();
    EXPECT_EQ(mirror.statusText(), "Kamera jest niedostępna");
    EXPECT_EQ(mirror.statusSymbol(), "video.slash");
}

TEST_F(MirrorViewTest, WithoutSegmentationTheBlurSaysSoAndStaysOff) {
    platform.segmentation.available = false;
    // The fixture's model was built while segmentation was available, so a new one is made after
    // it is gone.
    MirrorViewModel plain;
    EXPECT_NE(plain.blurUnavailableHelp(), "");
    plain.toggleBlur();
    // A refused toggle writes nothing, not even "off".
    EXPECT_FALSE(Settings::mirrorBlur.isStored());
    // A blur stored earlier does not turn it on either.
    Settings::mirrorBlur.set(true);
    EXPECT_FALSE(plain.blur());
}

TEST(MirrorLampTest, FillAndGlowFollowTheLevel) {
    struct Case {
        double level, fill, glow;
    };
    // The fill fits 0.35 + 0.65 × level: 0.2 gives 0.35 + 0.13 = 0.48. The glow is zero up to 0.6
    // and then rises evenly to 1, so 0.8, halfway, gives 0.5.
    for (const Case& c :
         {Case{0.2, 0.48, 0}, Case{0.6, 0.74, 0}, Case{0.8, 0.87, 0.5}, Case{1.0, 1.0, 1.0}}) {
        EXPECT_NEAR(MirrorLamp::fillOpacity(c.level), c.fill, 1e-9) << c.level;
        EXPECT_NEAR(MirrorLamp::glowOpacity(c.level), c.glow, 1e-9) << c.level;
    }
}

TEST(MirrorLampTest, LeavesTheNotchBandFree) {
    FakePlatform platform;
    struct Case {
        NotchState::Geometry geometry;
        double top;
    };
    // The expected tops lie below the given heights by a gap that depends on the kind: 34 + 0, 28
    // + 2, 24 + 4 and 24 + 8.
    const NotchState::Geometry notch{QSizeF(185, 34), true};
    const NotchState::Geometry island{QSizeF(185, 28), false, true};
    const NotchState::Geometry systemIsland{QSizeF(120, 24), false, true, 0, true};
    const NotchState::Geometry none{QSizeF(185, 24), false};
    for (const Case& c :
         {Case{notch, 34}, Case{island, 30}, Case{systemIsland, 28}, Case{none, 32}}) {
        NotchState state(c.geometry);
        EXPECT_EQ(MirrorLamp::top(state), c.top);
    }
}

TEST_F(MirrorViewTest, ViewShowsTheStatusThenTheControls) {
    state.setIsExpanded(true);
    platform.clock.advance(NotchState::openingTime() + 1);
    // The view receives a pointer to the fixture's notch state. As a local of the test it is
    // destroyed before that state.
    ViewHarness view("MirrorView.qml", {362, 230}, {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    EXPECT_TRUE(view.find("status")->isVisible());
    EXPECT_EQ(view.find("statusText")->property("text"), "Uruchamianie kamery…");
    EXPECT_FALSE(view.find("blurButton")->isVisible());
    EXPECT_EQ(platform.camera.starts, 1);

    platform.camera.run();
    EXPECT_FALSE(view.find("status")->isVisible());
    EXPECT_TRUE(view.find("livePicture")->isVisible());
    EXPECT_TRUE(view.find("blurButton")->isVisible());
    // The 16:9 card fits the space left by its margins.
    QQuickItem* card = view.find("card");
    // A width of 270 leaves the card 270 × 9 / 16 = 151.875 high.
    EXPECT_DOUBLE_EQ(card->width(), 362 - 92);
    EXPECT_NEAR(card->height(), (362 - 92) * 9.0 / 16, 0.01);

    // Emits the button's signal directly, without a pointer event, so the handlers have run by the
    // next line.
    QMetaObject::invokeMethod(view.find("size-small"), "clicked");
    EXPECT_EQ(Settings::mirrorSize.value(), "small");
    EXPECT_FALSE(view.find("blurText")->isVisible());
    EXPECT_EQ(view.find("brightnessSlider")->width(), 44);
    QMetaObject::invokeMethod(view.find("lampButton"), "clicked");
    EXPECT_FALSE(Settings::mirrorBulbs.value());
}

// The card shows each frame mirrored, inside its rounded corners.
TEST_F(MirrorViewTest, TheCardShowsTheFramesMirrored) {
    state.setIsExpanded(true);
    platform.clock.advance(NotchState::openingTime() + 1);
    ViewHarness view("MirrorView.qml", {362, 230}, {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    // The frames to wait for are those of the view's own model; draining the fixture's would not
    // wait for them.
    CameraModel* camera = view.root()->findChild<MirrorViewModel*>()->camera();
    platform.camera.run();
    // The picture has the card's 16:9 shape, so the edge between its colours falls in the middle
    // of the card, clear of the points checked at a quarter and three quarters.
    QImage picture(64, 36, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 32; ++x) picture.setPixel(x, y, qRgb(255, 0, 0));
    platform.camera.deliver(picture);
    camera->drainFrames();
    QCoreApplication::processEvents();

    QQuickItem* card = view.find("card");
    const QImage shot = view.grab(card);
    // Red on the camera's left shows on the card's right.
    EXPECT_EQ(shot.pixel(shot.width() / 4, shot.height() / 2), qRgb(0, 0, 255));
    EXPECT_EQ(shot.pixel(shot.width() * 3 / 4, shot.height() / 2), qRgb(255, 0, 0));
    // The corners stay the card's own.
    EXPECT_NE(shot.pixel(0, 0), qRgb(0, 0, 255));
}

TEST_F(MirrorViewTest, LampTooltipSaysWhatTheNextClickDoes) {
    ViewHarness view("MirrorView.qml", {362, 230}, {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    QQuickItem* lamp = view.find("lampButton");
    // A real pointer click leaves the pointer over the button, which the tooltip needs. The lamp
    // starts lit, so this click turns it off and the tooltip has to offer turning it on.
    pointAndClick(lamp);
    ASSERT_FALSE(Settings::mirrorBulbs.value());
    EXPECT_TRUE(popupTextsBecome(lamp->window(), {"Włącz lampę"}))
        << shownPopupTexts(lamp->window()).join(", ").toStdString();
}

}  // namespace
