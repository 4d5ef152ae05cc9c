/*
 * These tests load the quick tools panel from QML and check what its six tiles show and do. Tiles
 * are addressed by index, and their title, symbol and active state are read as QML properties.
 * Taps reach the shared controls, the fake platform supplies the answer, and the tile is then
 * expected to show the new state. Most tests emit the click signal directly, while the one about
 * tiles staying whole uses real pointer events, because hovering and help matter there.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>

#include "activities/VolumeService.h"
#include "core/SystemColors.h"
#include "fakes/FakePlatform.h"
#include "support/QtPrinters.h"
#include "support/ViewHarness.h"
#include "widgets/QuickControls.h"

namespace {

class QuickTogglesWidgetTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs against a view
    // that did not load.
    void SetUp() override {
        view = std::make_unique<ViewHarness>("QuickTogglesWidget.qml", QSize(230, 130));
        ASSERT_TRUE(view->root()) << view->errors().toStdString();
    }

    QQuickItem* tile(int index) { return view->find(QString("tile%1").arg(index)); }
    // The search is limited to one tile, since the title items share the same object name.
    QString title(int index) {
        return view->findAll("title", tile(index)).value(0)->property("text").toString();
    }
    QString symbol(int index) { return tile(index)->property("symbol").toString(); }
    bool active(int index) { return tile(index)->property("active").toBool(); }
    // Emits the signal without any pointer event, so neither position nor hover plays a part.
    void tap(int index) { QMetaObject::invokeMethod(tile(index), "clicked"); }

    // Declared before the view so that it is built first and destroyed last: the QML runs on top
    // of the fakes for its whole life.
    FakePlatform platform;
    std::unique_ptr<ViewHarness> view;
};

TEST_F(QuickTogglesWidgetTest, SixTilesInTwoRowsOfThree) {
    // The order here is the tile index used in the other tests: 0 screenshot, 1 text, 2 recording,
    // 3 keep awake, 4 mute, 5 colour picker.
    const QStringList titles{"Zrzut", "Tekst", "Nagraj", "Nie usypiaj", "Wycisz", "Pipeta"};
    const QStringList symbols{"rectangle.dashed", "text.viewfinder",     "record.circle",
                              "cup.and.saucer",   "speaker.wave.2.fill", "eyedropper.halffull"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(title(i), titles[i]);
        EXPECT_EQ(symbol(i), symbols[i]);
        EXPECT_FALSE(active(i)) << i;
    }
    EXPECT_EQ(tile(0)->height(), 58);
    // A row is 58 high with a gap of 6, so the second row starts 64 below the first.
    EXPECT_EQ(tile(3)->y(), tile(0)->y() + 58 + 6);
    // A width shared by three tiles need not come out in whole pixels, so the position may be off
    // by up to one.
    EXPECT_NEAR(tile(1)->x(), tile(0)->width() + 6, 1);
    EXPECT_EQ(tile(5)->property("tint").value<QColor>(), SystemColors::pink());
}

TEST_F(QuickTogglesWidgetTest, KeepAwakeTileCyclesBackToOff) {
    // One row per tap, starting from off; the third tap must come back to the first look and leave
    // no assertion held.
    const struct {
        const char* title;
        const char* symbol;
        bool active;
    } steps[] = {{"1 godz.", "cup.and.saucer.fill", true},
                 {"Zawsze", "cup.and.saucer.fill", true},
                 {"Nie usypiaj", "cup.and.saucer", false}};
    for (const auto& step : steps) {
        tap(3);
        EXPECT_EQ(title(3), step.title);
        EXPECT_EQ(symbol(3), step.symbol);
        EXPECT_EQ(active(3), step.active);
    }
    EXPECT_TRUE(platform.powerAssertions.held.isEmpty());
}

TEST_F(QuickTogglesWidgetTest, TextTileAsksForASelectionWhileReading) {
    tap(1);
    EXPECT_EQ(title(1), "Zaznacz…");
    EXPECT_TRUE(active(1));
    // A null picture ends the selection as a cancel, so the usual title returns with no notice.
    platform.screenCapture.answerPicture({});
    EXPECT_EQ(title(1), "Tekst");
}

TEST_F(QuickTogglesWidgetTest, MuteTileShowsTheStateReadOnAppearing) {
    platform.audio.addDevice({"speakers", "Głośniki", false}, 0.5f);
    platform.audio.makeDefault("speakers");
    VolumeService::shared().start();
    platform.audio.changeMuted("speakers", true);
    EXPECT_FALSE(active(4));
    // Hiding and showing the root makes the panel appear again, which is when the mute state is
    // read from the device. The check before it shows that the tile had not noticed the change by
    // itself.
    view->root()->setVisible(false);
    view->root()->setVisible(true);
    EXPECT_TRUE(active(4));
    EXPECT_EQ(symbol(4), "speaker.slash.fill");
}

// The activity that says why shows only with the notch closed; with the
// panel open the tapped tile says it, within its own rectangle.
TEST_F(QuickTogglesWidgetTest, ARefusedToolSaysWhyInItsTileForAWhile) {
    // The refusals arrive in different ways: the recorder's comes through the event loop, while
    // the other two are given directly by a fake.
    const struct {
        int tile;
        std::function<void()> refuse;
        const char* notice;
        const char* detail;
    } cases[] = {
        {2, [] { QCoreApplication::processEvents(); }, "Nagrywanie niedostępne",
         "Brak programu do nagrywania ekranu"},
        {0, [&] { platform.screenCapture.answerArea(std::nullopt, "Brak serwera X"); },
         "Zrzut niedostępny", "Brak serwera X"},
        {3, [&] { platform.powerAssertions.refuseLast(); }, "Nie można utrzymać ekranu",
         "Brak wygaszacza do wstrzymania"},
    };
    for (const auto& c : cases) {
        // This local hides the helper of the same name, which is why the calls below go through
        // this->title.
        const QString title = c.tile == 2 ? "Nagraj" : c.tile == 0 ? "Zrzut" : "Nie usypiaj";
        tap(c.tile);
        c.refuse();
        view->grab();  // lays the tiles out as the next frame would
        EXPECT_EQ(this->title(c.tile), c.notice);
        EXPECT_EQ(tile(c.tile)->property("modelData").toMap().value("detail").toString(), c.detail);
        auto* label = view->findAll("title", tile(c.tile)).value(0);
        // The notice is longer than the usual title, so it must not be cut off, run past the
        // bottom of the tile or be wider than its label.
        EXPECT_FALSE(label->property("truncated").toBool()) << c.notice;
        EXPECT_LE(label->y() + label->property("contentHeight").toReal(), tile(c.tile)->height())
            << c.notice;
        EXPECT_LE(label->property("contentWidth").toReal(), label->width()) << c.notice;
        EXPECT_EQ(this->title(1), "Tekst");
        // Clears the notice before the next case and shows that the tile returns to its usual
        // title.
        platform.clock.advance(3.5);
        EXPECT_EQ(this->title(c.tile), title);
    }
}

// Each tool after each, answered and cancelled, tapped with the pointer that
// rests on the tile until its help shows: a tap remakes no tile under the
// pointer, its help or the button whose click is still being handled.
TEST_F(QuickTogglesWidgetTest, EachToolAfterEachLeavesTheTilesWhole) {
    auto& capture = platform.screenCapture;
    // Gives the fake's answer for the tool at that index. An empty answer without a reason counts
    // as cancelling.
    const auto answer = [&](int tool, bool answered) {
        switch (tool) {
            case 0:
                return capture.answerArea(answered ? std::optional<QString>("/tmp/z.png")
                                                   : std::nullopt);
            case 1: {
                QImage picture(40, 20, QImage::Format_RGB32);
                picture.fill(Qt::white);
                platform.textRecognizer.text = "Tekst z ekranu";
                capture.answerPicture(answered ? picture : QImage());
                // Recognition finishes through the event loop, and a tap made while reading is
                // ignored, so the next tool must wait for it to end.
                EXPECT_TRUE(
                    QTest::qWaitFor([] { return !QuickControls::shared().readingText(); }, 5000));
                return;
            }
            case 5:
                return capture.answerColor(answered ? std::optional(QColor(255, 0, 0))
                                                    : std::nullopt);
            default:
                QCoreApplication::processEvents();  // the recorder's answer
        }
    };
    // The help of the tile under the pointer, once its notice says more.
    const auto helpShows = [&](int index) {
        // Walks the QObject children rather than the visual ones and takes the first with a true
        // "shown" property as the visible help.
        for (QObject* child : tile(index)->children())
            if (child->property("shown").toBool()) return true;
        return false;
    };
    // Moves the pointer to the middle of the tile and leaves it there, so the answer arrives while
    // the tile is hovered. If the answer left a detail text, it waits in real time, not on the
    // fake clock, for the help to open.
    const auto use = [&](int tool, bool answered) {
        QQuickWindow* window = tile(tool)->window();
        const QPoint centre = tile(tool)->mapToScene(tile(tool)->boundingRect().center()).toPoint();
        QTest::mouseMove(window, centre);
        QTest::mouseClick(window, Qt::LeftButton, {}, centre);
        answer(tool, answered);
        if (!tile(tool)->property("modelData").toMap().value("detail").toString().isEmpty()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return helpShows(tool); }, 5000)) << tool;
        }
    };
    // A QPointer turns null when its item is deleted, so a tile that was rebuilt cannot pass for
    // the old one.
    QList<QPointer<QQuickItem>> tiles;
    for (int i = 0; i < 6; ++i) tiles.append(tile(i));
    // Four tools after four tools, answered and cancelled, make 32 rounds. Keep awake and mute are
    // left out, as they have no answer to play here.
    for (int first : {0, 1, 2, 5})
        for (int second : {0, 1, 2, 5})
            for (bool answered : {true, false}) {
                use(first, answered);
                use(second, answered);
                // The layout is laid out anew as the opening notch grows it,
                // after what was deleted is gone.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                // The height grows by 1 in the answered round and shrinks by 1 in the cancelled
                // one, forcing a new layout each time without drifting over the rounds.
                view->root()->setHeight(view->root()->height() + (answered ? 1 : -1));
                // Lets any notice run out so that the next round starts from the usual titles.
                platform.clock.advance(3.5);
                EXPECT_EQ(title(1), "Tekst") << first << " " << second;
                for (int i = 0; i < 6; ++i) ASSERT_EQ(tile(i), tiles[i]) << first << " " << second;
            }
    // Checked once at the end, so a QML error from any of the rounds fails the test.
    EXPECT_EQ(view->errors(), "");
}

TEST_F(QuickTogglesWidgetTest, SampledColourTintsThePipette) {
    tap(5);
    platform.screenCapture.answerColor(QColor(255, 0, 0));
    EXPECT_EQ(tile(5)->property("tint").value<QColor>(), QColor(255, 0, 0));
}

}  // namespace
