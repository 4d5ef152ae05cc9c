/*
 * Checks the music display of the collapsed notch, from its arithmetic up to the rendered scene.
 * Bar heights, sizes and the artwork's crop are tested directly on the models and the item; the
 * later tests load the whole notch scene with a playing track. The user count of the shared
 * AudioLevels ties the two halves together: bars on show hold one user, and hiding them, switching
 * them off, pausing or showing a pet leaves none. Track and levels live in shared services, so
 * they are not fields of the objects a test builds.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>

#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "media/AudioLevels.h"
#include "media/NowPlayingService.h"
#include "platform/UserDefaults.h"
#include "support/NowPlayingFixtures.h"
#include "support/ViewHarness.h"
#include "views/ArtworkItem.h"
#include "views/CollapsedMusicViewModel.h"
#include "views/EqualizerBarsModel.h"

namespace {

// Only the size and the notch flag are set; the other fields keep their defaults.
NotchState::Geometry screen(bool notch) {
    NotchState::Geometry g;
    g.notchSize = notch ? QSizeF(185, 32) : QSizeF(120, 7);
    g.hasNotch = notch;
    return g;
}

TEST(EqualizerBarsTest, BarsShowBandsTwoZeroOneThreeAboveAFloor) {
    // Silence leaves each bar at 18 percent of its height and not at nothing.
    EXPECT_EQ(EqualizerBarsModel::barFractions({0, 0, 0, 0}),
              (QList<double>{0.18, 0.18, 0.18, 0.18}));
    // Four different levels make a swapped band visible. A bar is 0.18 + 0.82 * level, so band 2
    // at 1.0 fills the first bar and band 0 at 0.1 gives the second 0.262.
    const QList<double> bars = EqualizerBarsModel::barFractions({0.1, 0.2, 1.0, 0.5});
    ASSERT_EQ(bars.size(), 4);
    EXPECT_DOUBLE_EQ(bars[0], 1.0);
    EXPECT_DOUBLE_EQ(bars[1], 0.18 + 0.82 * 0.1);
    EXPECT_DOUBLE_EQ(bars[2], 0.18 + 0.82 * 0.2);
    EXPECT_DOUBLE_EQ(bars[3], 0.18 + 0.82 * 0.5);
}

TEST(EqualizerBarsTest, AShownMeterHoldsOneUserWhileTheSwitchIsOn) {
    FakePlatform platform;
    AudioLevels& levels = AudioLevels::shared();
    EqualizerBarsModel bars;
    platform.defaults.setValue("beatBars", false);  // not shown yet: nothing happens
    EXPECT_EQ(levels.users(), 0);
    // Removing the key, not storing true, also shows that the switch counts as on when it is
    // absent.
    platform.defaults.remove("beatBars");
    bars.shown();
    EXPECT_EQ(levels.users(), 1);
    EXPECT_FALSE(bars.live()) << "no signal yet: the idle bars";
    levels.apply({0.3, 0.3, 0.3, 0.3});
    EXPECT_TRUE(bars.live());

    // The switch has to reach a model already on show: it gives up its user and takes it again
    // with no new call to shown().
    platform.defaults.setValue("beatBars", false);
    EXPECT_EQ(levels.users(), 0);
    EXPECT_FALSE(bars.live());
    platform.defaults.setValue("beatBars", true);
    EXPECT_EQ(levels.users(), 1);
    bars.hidden();
    EXPECT_EQ(levels.users(), 0);
    // A second hidden() must not release again, or the count would no longer match the meters on
    // show.
    bars.hidden();
    EXPECT_EQ(levels.users(), 0);
}

TEST(EqualizerBarsTest, SwitchedOffTheMeterNeverGainsAUser) {
    FakePlatform platform;
    platform.defaults.setValue("beatBars", false);
    {
        // The inner scope destroys the model while it is still shown, so the last check also
        // covers the destructor: it must not release a user that was not taken.
        EqualizerBarsModel bars;
        bars.shown();
        EXPECT_EQ(AudioLevels::shared().users(), 0);
    }
    EXPECT_EQ(AudioLevels::shared().users(), 0);
}

TEST(CollapsedMusicViewTest, SizesFollowTheNotch) {
    FakePlatform platform;
    NotchState notched(screen(true));
    NotchState plain(screen(false));
    CollapsedMusicViewModel model;
    model.setNotchState(&notched);
    // On the notched screen the unit is 20; the plain one below gets 18 and a smaller padding.
    EXPECT_DOUBLE_EQ(model.unit(), 20);
    EXPECT_DOUBLE_EQ(model.sidePadding(), 14);
    EXPECT_DOUBLE_EQ(model.barsWidth(), 16);
    EXPECT_DOUBLE_EQ(model.barsHeight(), 14);
    // The same model gets a second state, so its sizes must follow the new geometry and not stay
    // at those of the first.
    model.setNotchState(&plain);
    EXPECT_DOUBLE_EQ(model.unit(), 18);
    EXPECT_DOUBLE_EQ(model.sidePadding(), 10);
}

TEST(ArtworkTest, TheImageFillsTheSquareAndIsCutToIt) {
    // The result is the centred part of the source that has the target's shape. From 200 by 100 a
    // square keeps 100 by 100, starting at x = (200 - 100) / 2 = 50; the tall image below starts
    // at y = (300 - 100) / 2 = 100.
    EXPECT_EQ(ArtworkItem::fillSource({200, 100}, {18, 18}), QRectF(50, 0, 100, 100));
    EXPECT_EQ(ArtworkItem::fillSource({100, 300}, {20, 20}), QRectF(0, 100, 100, 100));
    EXPECT_EQ(ArtworkItem::fillSource({64, 64}, {20, 20}), QRectF(0, 0, 64, 64));
    // A default size is invalid, and the answer is an empty rectangle.
    EXPECT_EQ(ArtworkItem::fillSource({}, {20, 20}), QRectF());
}

TEST(ArtworkTest, AStretchedPictureShowsWholeAndAFilledOneIsCut) {
    // Red, two greens, blue: cut to a square only the greens show.
    QImage strip(4, 1, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x) strip.setPixel(x, 0, x == 0 ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
    strip.setPixel(3, 0, qRgb(0, 0, 255));
    // Paints the item straight into an image, with no window or scene, and returns one pixel near
    // the left edge.
    auto leftEdge = [&](bool stretch) {
        ArtworkItem item;
        item.setSize({40, 40});
        item.setImage(strip);
        item.setStretch(stretch);
        QImage out(40, 40, QImage::Format_RGB32);
        QPainter painter(&out);
        item.paint(&painter);
        // Stretched, each source pixel covers ten columns, so column 2 is red. Cut, the source is
        // one pixel wide from x = (4 - 1) / 2 = 1.5, which touches only the two greens.
        return QColor(out.pixel(2, 20));
    };
    EXPECT_GT(leftEdge(true).red(), 200);
    EXPECT_GT(leftEdge(false).green(), 200);
}

// The collapsed notch of a notched screen while a track plays; with the
// given "pet.kind" and "pet.inDock" (none: absent).
struct PlayingNotch {
    // Destroyed in reverse order, so the view goes before the state it points to and the platform
    // goes last.
    FakePlatform platform;
    NotchState state{screen(true)};
    std::unique_ptr<ViewHarness> view;

    explicit PlayingNotch(const QVariant& petKind = "off", const QVariant& inDock = {}) {
        // An invalid variant leaves its key unset, which is not the same as storing "off": the pet
        // test relies on the difference.
        if (petKind.isValid()) platform.defaults.setValue("pet.kind", petKind);
        if (inDock.isValid()) platform.defaults.setValue("pet.inDock", inDock);
        NowPlayingService::shared().setTrack(makeTrack("Song", "Band", true));
        // The scene is loaded last, so that it starts with the pet settings and the track already
        // in place.
        view =
            std::make_unique<ViewHarness>("NotchRootView.qml", QSize(600, 80),
                                          QVariantMap{{"notchState", QVariant::fromValue(&state)}});
    }
};

TEST(CollapsedMusicViewTest, APlayingTrackShowsItsArtworkAndTheBars) {
    PlayingNotch notch;
    ASSERT_NE(notch.view->root(), nullptr) << notch.view->errors().toStdString();
    QQuickItem* artwork = notch.view->find("artwork");
    ASSERT_NE(artwork, nullptr);
    // These are the unit and side padding that the model gives for a notched screen.
    EXPECT_DOUBLE_EQ(artwork->width(), 20);
    EXPECT_DOUBLE_EQ(artwork->x(), 14);
    EXPECT_TRUE(notch.view->find("placeholderNote")->isVisible()) << "no artwork: the note";
    QQuickItem* bars = notch.view->find("equalizer");
    ASSERT_NE(bars, nullptr);
    EXPECT_DOUBLE_EQ(bars->width(), 16);
    EXPECT_EQ(AudioLevels::shared().users(), 1);

    // The artwork arrives.
    QImage cover(40, 40, QImage::Format_RGB32);
    cover.fill(Qt::red);
    NowPlayingService::shared().setArtwork(cover);
    QCoreApplication::processEvents();
    EXPECT_FALSE(notch.view->find("placeholderNote")->isVisible());
    const QImage shot = notch.view->grab();
    // The middle of the 20 by 20 artwork. The scene position is used directly as a pixel position,
    // which holds while one scene unit is one pixel of the grabbed image.
    const QPointF centre = artwork->mapToScene({10, 10});
    EXPECT_EQ(shot.pixelColor(centre.toPoint()), QColor(Qt::red));

    // Paused: the notch goes idle and the meter loses its user.
    NowPlayingService::shared().setTrack(makeTrack("Song", "Band", false));
    QCoreApplication::processEvents();
    // processEvents() alone can leave deleteLater() objects alive here. Sending the deferred
    // deletes removes the old items before the search and the user count below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(notch.view->find("artwork"), nullptr);
    EXPECT_EQ(AudioLevels::shared().users(), 0);
}

// The pet that lives in the notch dances to the music in place of the bars.
TEST(CollapsedMusicViewTest, ThePetOfTheNotchDancesInPlaceOfTheBars) {
    // With no kind stored the fox dances; a pet in the dock leaves the notch to the bars. Kinds
    // are matched by exact case, so "Cat" gets the bars and not the default fox.
    const struct {
        QVariant kind;
        QVariant inDock;
        const char* dancing;  // "" for the bars
    } cases[] = {
        {{}, {}, "fox"}, {"cat", false, "cat"}, {"cat", true, ""}, {"off", {}, ""}, {"Cat", {}, ""},
    };
    for (const auto& c : cases) {
        PlayingNotch notch(c.kind, c.inDock);
        ASSERT_NE(notch.view->root(), nullptr) << notch.view->errors().toStdString();
        QQuickItem* pet = notch.view->find("dancingPet");
        const std::string what = c.kind.toString().toStdString();
        // Tests the first character: an empty string means that the bars are expected.
        if (*c.dancing) {
            ASSERT_NE(pet, nullptr) << what;
            EXPECT_EQ(pet->property("kind").toString(), c.dancing);
            EXPECT_EQ(pet->property("mood").toString(), "dancing");
            const QQuickItem* frame = notch.view->find("petFrame");
            EXPECT_DOUBLE_EQ(frame->width(), 20) << "as high as the artwork";
            EXPECT_EQ(notch.view->find("equalizer"), nullptr) << what;
            EXPECT_EQ(AudioLevels::shared().users(), 0) << "no meter for a pet";
        } else {
            EXPECT_EQ(pet, nullptr) << what;
            EXPECT_NE(notch.view->find("equalizer"), nullptr) << what;
        }
    }
}

}  // namespace
