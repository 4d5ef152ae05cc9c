/*
 * Checks the pet that the collapsed notch shows: the sizes, badges and captions worked out in C++,
 * then the QML row built from them. The static CollapsedPet functions are called directly, while
 * the view tests build a PetRow, which loads the QML against a fake platform and a notch 32 high.
 * Stored settings, the notch state and the shared PetMotion and PetModel objects are the inputs,
 * and item positions, user counts and popups are what is read back. Because those two objects are
 * shared by the whole process, what one view does to them is visible outside it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QQmlContext>
#include <QTest>

#include "core/Accent.h"
#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "pet/CollapsedPet.h"
#include "pet/PetModel.h"
#include "pet/PetMotion.h"
#include "pet/PetView.h"
#include "platform/UserDefaults.h"
#include "support/ViewHarness.h"

namespace {

using Mood = NotchPet::Mood;

NotchState::Geometry geometry(double height, bool hasNotch, bool isIsland) {
    NotchState::Geometry g;
    g.notchSize = QSizeF(185, height);
    g.hasNotch = hasNotch;
    g.isIsland = isIsland;
    return g;
}

// The flags decide as well as the height. Of the two notches 32 high, the one without a cut-out
// gets a unit of 22 and the one with it gets 24. In these cases the unit is the height less 10
// without a cut-out, and less 8 with a notch or on an island (37 - 8 = 29).
TEST(CollapsedPetTest, SizesFollowTheCutOut) {
    FakePlatform platform;
    NotchState none(geometry(32, false, false));
    NotchState notch(geometry(32, true, false));
    NotchState island(geometry(37, false, true));
    EXPECT_EQ(CollapsedPet::unit(&none), 22);
    EXPECT_EQ(CollapsedPet::padding(&none), 8);
    EXPECT_EQ(CollapsedPet::unit(&notch), 24);
    EXPECT_EQ(CollapsedPet::padding(&notch), 10);
    EXPECT_EQ(CollapsedPet::unit(&island), 29);
    EXPECT_EQ(CollapsedPet::padding(&island), 8);
}

TEST(CollapsedPetTest, BadgesAndCaptionsSayWhatThePetDoes) {
    FakePlatform platform;
    EXPECT_EQ(CollapsedPet::badge(Mood::Awake).symbol, "pawprint.fill");
    EXPECT_EQ(CollapsedPet::badge(Mood::Sleeping).text, "z z");
    EXPECT_EQ(CollapsedPet::badge(Mood::Typing).fontSize, 10);
    EXPECT_EQ(CollapsedPet::badge(Mood::Watching).text, u"🍿"_qs);
    // Compared with the shared accent rather than a fixed colour, so the check holds whichever
    // accent is set.
    EXPECT_EQ(CollapsedPet::badgeColor(Mood::Dancing), Accent::shared().color());
    EXPECT_EQ(CollapsedPet::caption(Mood::Hot), u"Procesor pracuje – zwierzakowi jest gorąco"_qs);
    EXPECT_EQ(CollapsedPet::caption(Mood::Coffee), u"Zwierzak pije poranną kawę"_qs);
}

// The member order matters. The platform is built first and destroyed last, so its settings are
// there for the other two, and the view goes before the notch state whose address its QML holds.
struct PetRow {
    FakePlatform platform;
    NotchState notch{geometry(32, true, false)};
    std::unique_ptr<ViewHarness> view;

    PetRow() {
        // Written before the view exists, so that the row starts with its mood pinned. Otherwise
        // the hour or the load could choose another badge.
        platform.defaults.setValue("debugPet", "awake");
        view =
            std::make_unique<ViewHarness>("CollapsedPetView.qml", QSize(300, 32),
                                          QVariantMap{{"notchState", QVariant::fromValue(&notch)}});
    }
    // Null when no item has that name or it is not a PetView, so a test that is unsure of the row
    // should check it before use.
    PetView* pet() const { return qobject_cast<PetView*>(view->find("pet")); }
};

TEST(CollapsedPetViewTest, BadgeLeadsAndThePetTrails) {
    PetRow row;
    ASSERT_NE(row.view->root(), nullptr) << row.view->errors().toStdString();
    QQuickItem* badge = row.view->find("badge");
    QQuickItem* frame = row.view->find("petFrame");
    // The 10 and 24 are the padding and unit of a notch 32 high with a cut-out. On the trailing
    // side the same padding puts the frame's right edge at 300 - 10 = 290.
    EXPECT_EQ(badge->x(), 10);
    EXPECT_EQ(badge->width(), 24);
    EXPECT_EQ(frame->x() + frame->width(), 290);
    EXPECT_EQ(frame->height(), 24);
    ASSERT_NE(row.pet(), nullptr);
    EXPECT_EQ(row.pet()->petRect().size(), QSizeF(24, 24));
    EXPECT_EQ(row.pet()->kindName(), "fox");

    // The pet is drawn in its frame.
    const QImage picture = row.view->grab(frame);
    // Counts the nearly opaque pixels. More than a quarter of the frame must be covered, which an
    // empty picture or a few stray edge pixels would not reach.
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) drawn += qAlpha(picture.pixel(x, y)) > 200;
    EXPECT_GT(drawn, picture.width() * picture.height() / 4);
}

// The match is exact, so "panda" is a kind and "Panda" is not. The same live view is asked both
// times, so a changed setting must reach it without the row being rebuilt.
TEST(CollapsedPetViewTest, AKindThatNamesNoAnimalStillShowsTheFox) {
    PetRow row;
    row.platform.defaults.setValue("pet.kind", "panda");
    EXPECT_EQ(row.pet()->kindName(), "panda");
    row.platform.defaults.setValue("pet.kind", "Panda");
    EXPECT_EQ(row.pet()->kindName(), "fox");
}

// A full drop of 1 moves the pet by 1.3 of its own size, here 1.3 * 24 = 31.2. The instant
// transition lets the position be read at once, with no animation to wait for.
TEST(CollapsedPetViewTest, ThePetSinksBelowItsPlaceWhileTheBadgeStays) {
    PetRow row;
    const double rested = row.pet()->y();
    const double badge = row.view->find("badge")->y();
    PetMotion::shared().setDrop(1, PetMotion::Transition::Instant);
    EXPECT_DOUBLE_EQ(row.pet()->y() - rested, 1.3 * 24);
    EXPECT_EQ(row.view->find("badge")->y(), badge);
}

TEST(CollapsedPetViewTest, TheMoodModelRunsWhileARowIsShown) {
    auto row = std::make_unique<PetRow>();
    EXPECT_EQ(PetModel::shared().users(), 1);
    row->view->root()->setVisible(false);
    EXPECT_EQ(PetModel::shared().users(), 0);
    EXPECT_FALSE(row->pet()->isActive());
    row->view->root()->setVisible(true);
    EXPECT_EQ(PetModel::shared().users(), 1);
    EXPECT_TRUE(row->pet()->isActive());
    // Only the view goes, while the platform and the notch state live on. A destroyed row must
    // give up its use of the model just as a hidden one does.
    row->view.reset();
    EXPECT_EQ(PetModel::shared().users(), 0);
}

// The row lies in the collapsed notch, whose own tap opens the notch: a click
// beside the pet is the notch's, a click on the pet opens the pet's menu
// alone, and the tooltip keeps out of the menu's way while it shows.
TEST(CollapsedPetViewTest, AClickOnThePetOpensItsMenuAlone) {
    PetRow row;
    QQuickItem* root = row.view->root();
    ASSERT_NE(root, nullptr) << row.view->errors().toStdString();
    // Stands in for the collapsed notch and counts the taps that reach it. The row is then moved
    // inside it, so that one click could be taken by both.
    QQuickItem* notch = row.view->add(
        "Item { property int taps: 0; anchors.fill: parent;"
        " TapHandler { onTapped: parent.taps++ } }",
        root->parentItem());
    ASSERT_NE(notch, nullptr) << row.view->errors().toStdString();
    root->setParentItem(notch);
    auto* pet = root->findChild<CollapsedPet*>();
    ASSERT_NE(pet, nullptr);
    QQuickItem* caption = row.view->find("caption");
    ASSERT_NE(caption, nullptr);
    const auto tipShown = [caption] { return caption->property("shown").toBool(); };
    QQuickWindow* window = root->window();
    QQuickItem* frame = row.view->find("petFrame");
    const QPoint onPet =
        frame->mapToScene(QPointF(frame->width() / 2, frame->height() / 2)).toPoint();

    // This first tap proves that the notch's handler works. Without it, a count that stays the
    // same after the click on the pet would prove nothing.
    QTest::mouseClick(window, Qt::LeftButton, {}, onPet - QPoint(80, 0));
    EXPECT_EQ(notch->property("taps").toInt(), 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // The tooltip has to be seen showing before the click, or the later check that it is hidden
    // would pass even if it never appeared.
    QTest::mouseMove(window, onPet);
    EXPECT_TRUE(QTest::qWaitFor(tipShown, 2000)) << "the tooltip shows over the pet";
    // A click as a hand makes it: the button is let go a moment later.
    QTest::mousePress(window, Qt::LeftButton, {}, onPet);
    QTest::mouseRelease(window, Qt::LeftButton, {}, onPet, 80);
    // The wait both looks for the menu and stores it. The assertion is fatal because the menu is
    // dereferenced below.
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 2000));
    EXPECT_EQ(notch->property("taps").toInt(), 1) << "the notch took the click too";
    EXPECT_TRUE(pet->menuOpen());
    EXPECT_FALSE(tipShown()) << "the tooltip shows beside the menu";

    menu->close();
    // The pet may learn of the closing only after events have run, so the flag is waited for
    // rather than read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pet->menuOpen(); }, 2000));
}

}  // namespace
