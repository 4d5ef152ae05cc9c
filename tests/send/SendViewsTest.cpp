/*
 * Loads the send and tray QML views offscreen in a harness, drives them with simulated clicks,
 * fake progress objects and a hand-advanced clock, and checks what the items on screen show. Data
 * enters through the process-wide stores and the download monitor, and the views are then searched
 * by object name for the result. Because those stores outlive each test, a test must leave them
 * empty or its tiles and choices would show up in the next one. Order matters throughout: store
 * and platform state is set first, queued events are delivered, and only then are items measured.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include "SendFakes.h"
#include "TransferFixture.h"
#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "platform/Paths.h"
#include "send/DownloadMonitor.h"
#include "send/SendStore.h"
#include "send/TrayStore.h"
#include "support/SteppedAnimations.h"
#include "support/ViewHarness.h"

namespace {

class SendViewsTest : public ::testing::Test {
protected:
    FakePlatform platform;
    SendFakes fakes;
    TransferFixture dirs;
    NotchState state{NotchState::Geometry{}};

    // Every test starts with real files on disk and a notch that is expanded with a file drag
    // under way.
    void SetUp() override {
        dirs.makeStandardTree();
        state.setIsExpanded(true);
        state.setFileDrag(true);
    }
    // Runs before the members are destroyed, so the temporary folders and fakes still exist while
    // the store drains and its queued events are delivered. Destinations are cleared last, since
    // the store is shared and leftovers would add tiles to later tests.
    void TearDown() override {
        SendStore::shared().drain();
        QCoreApplication::processEvents();
        SendStore::shared().setDestinations({});
    }
    // Makes the folder on disk before offering it to the store. The returned id is dereferenced at
    // once, so the name must be one the store accepts.
    QUuid addDestination(const QString& name) {
        QDir().mkpath(dirs.at(name));
        return *SendStore::shared().addFolder(QUrl::fromLocalFile(dirs.at(name)));
    }
};

TEST_F(SendViewsTest, TheTraysSendButtonNamesTheDesktopsToolOrIsLeftOut) {
    const QUrl report = QUrl::fromLocalFile(dirs.source() + "/Raport.pdf");
    TrayStore::shared().add({report});
    // Availability is set before each view is built, so each pass tests a fresh view rather than a
    // live change. The record of shared files is cleared too, so that the check below sees one
    // click's worth.
    for (const bool available : {true, false}) {
        platform.fileSharing.available = available;
        platform.fileSharing.shared.clear();
        ViewHarness view("TrayView.qml", QSize(400, 120));
        ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
        QQuickItem* share = view.find("shareButton");
        ASSERT_NE(share, nullptr);
        EXPECT_EQ(share->isVisible(), available);
        if (!available) continue;
        EXPECT_EQ(share->property("title").toString(), "KDE Connect");
        QMetaObject::invokeMethod(share, "clicked");
        // One click makes exactly one hand-over, holding the tray's whole list.
        EXPECT_EQ(platform.fileSharing.shared, QList<QList<QUrl>>{{report}});
    }
    TrayStore::shared().clear();
}

TEST_F(SendViewsTest, TheChooserShowsOneTileADestinationAndAnswersWithCopy) {
    const QUuid nas = addDestination("nas");
    addDestination("zdjecia");
    ViewHarness view("ExpandedView.qml", QSize(1000, 190),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    EXPECT_EQ(view.countShown("chooserTile"), 2);
    EXPECT_TRUE(view.find("newPlaceTile")->isVisible());

    // A drop on the first tile asks copy or move there.
    state.setSendChoosing(true);
    // The callback sets this when the question is answered. It is already true when the click
    // returns, while the job is still listed, so it does not stand for a finished copy.
    bool done = false;
    SendStore::shared().offer({QUrl::fromLocalFile(dirs.source() + "/Raport.pdf")}, nas,
                              [&] { done = true; });
    QCoreApplication::processEvents();
    const QList<QQuickItem*> overlays = view.findAll("moveOrCopy");
    // Each of the two tiles carries its own overlay; only the one for the destination the files
    // were offered to may show.
    ASSERT_EQ(overlays.size(), 2);
    EXPECT_TRUE(overlays[0]->isVisible());
    EXPECT_FALSE(overlays[1]->isVisible());

    // The job runs on after the click returns, and wait() needs a signal that arrives while it is
    // spinning the event loop. Only after that are the result text and the copied file there to
    // check.
    QSignalSpy results(&SendStore::shared(), &SendStore::resultsChanged);
    // The search is limited to the first overlay, so the click lands on the button of the question
    // that is visible.
    QMetaObject::invokeMethod(view.findAll("copyButton", overlays[0]).first(), "clicked");
    EXPECT_TRUE(done);
    EXPECT_TRUE(SendStore::shared().jobs().contains(nas));
    ASSERT_TRUE(results.wait(20000));
    EXPECT_EQ(SendStore::shared().results().value(nas).text, "Skopiowano: 1");
    EXPECT_TRUE(QFile::exists(dirs.at("nas/Raport.pdf")));
}

TEST_F(SendViewsTest, SixDestinationsLeaveNoRoomForANewOne) {
    for (int i = 0; i < 6; ++i) addDestination(QString("d%1").arg(i));
    ViewHarness view("DropChooser.qml", QSize(1400, 180),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    // All six tiles show and the tile for a new place goes away; with two destinations, as in the
    // test above, it is still there.
    EXPECT_EQ(view.countShown("chooserTile"), 6);
    EXPECT_FALSE(view.find("newPlaceTile")->isVisible());
}

TEST_F(SendViewsTest, ADownloadShowsItsRowOnTheTransferCard) {
    // The monitor has to be running, the queued events delivered and the fake clock moved on
    // before the row is expected. No real time passes.
    DownloadMonitor::shared().start();
    auto download = std::make_shared<FakeFileProgress>();
    download->name = "film.mkv";
    download->fraction = 0.25;
    platform.fileProgress.publish(platform.paths.downloadsDir(), download);
    QCoreApplication::processEvents();
    platform.clock.advance(0.8);
    ASSERT_EQ(DownloadMonitor::shared().rows().size(), 1);

    ViewHarness view("TransferCard.qml", QSize(460, 80),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    const QList<QQuickItem*> names = view.findAll("fileName");
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names[0]->property("text").toString(), "film.mkv");
    EXPECT_EQ(view.findAll("percent")[0]->property("text").toString(), "25%");
    // A single row leaves nothing to count as overflow, so the line stays hidden.
    EXPECT_FALSE(view.find("overflowLine")->isVisible());
}

// Beside a long file name, a folder's short name stays whole and the file's
// name gives way; a long folder's name keeps half the room of the two.
TEST_F(SendViewsTest, ATransferRowFitsItsDestinationBesideALongFileName) {
    const QString longName = QString::fromUtf8(
        "Sprawozdanie_finansowe_za_rok_obrotowy_2025_wersja_ostateczna_po_poprawkach.pdf");
    struct Case {
        const char* folder;
        FileProgress::Kind kind;
        const char* shown;
        // True when the folder's name must be shown uncut; the file name is expected to be cut in
        // every case.
        bool whole;
    };
    const Case cases[] = {
        {"Downloads", FileProgress::Kind::downloading, "↓ Downloads", true},
        {"dominika", FileProgress::Kind::copying, "→ dominika", true},
        {"Dokumenty projektu rocznego i zespołu sprzedaży", FileProgress::Kind::copying,
         "→ Dokumenty projektu rocznego i zespołu sprzedaży", false},
    };
    DownloadMonitor::shared().start();
    QList<std::shared_ptr<FakeFileProgress>> held;
    for (const Case& c : cases) {
        auto progress = std::make_shared<FakeFileProgress>();
        progress->operation = c.kind;
        // The shown destination is the name of the folder holding this file, with an arrow chosen
        // by the kind: a download into Downloads gives "↓ Downloads", a copy into dominika gives
        // "→ dominika".
        progress->url = QUrl::fromLocalFile(platform.root.filePath(c.folder) + "/" + longName);
        progress->fraction = 0.3;
        platform.fileProgress.publish(platform.paths.downloadsDir(), progress);
        // Keeps the progress objects alive beyond the loop, while the rows are being checked.
        held << progress;
    }
    QCoreApplication::processEvents();
    platform.clock.advance(0.8);
    ASSERT_EQ(DownloadMonitor::shared().rows().size(), 3);

    ViewHarness view("TransferCard.qml", QSize(380, 80),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    // Rendering a frame forces layout, so the widths and truncated flags read below are settled.
    view.grab();
    const QList<QQuickItem*> destinations = view.findAll("destination");
    const QList<QQuickItem*> names = view.findAll("fileName");
    ASSERT_EQ(destinations.size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        // Rows are matched to cases by index, so they must appear in the order they were
        // published.
        const Case& c = cases[i];
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(destinations[i]->property("text").toString(), QString::fromUtf8(c.shown));
        EXPECT_EQ(destinations[i]->property("truncated").toBool(), !c.whole);
        EXPECT_TRUE(names[i]->property("truncated").toBool());
        if (!c.whole) {
            // When both names are too long they split the room evenly, to within a pixel.
            EXPECT_NEAR(destinations[i]->width(), names[i]->width(), 1);
        }
    }
}

// A row keeps its place and its bar glides as the transfer goes on; a new
// row fades in with the card's spring below it.
TEST_F(SendViewsTest, TransferRowsStayWhileTheyProgressAndNewOnesFadeIn) {
    // Holds animations still between calls to step(), so that halfway states can be checked
    // without depending on real time.
    SteppedAnimations animations;
    DownloadMonitor::shared().start();
    // Publishes a download and carries it through to a row, then returns the object so that the
    // caller can change its fraction later.
    const auto publish = [&](const QString& name, double fraction) {
        auto download = std::make_shared<FakeFileProgress>();
        download->name = name;
        download->fraction = fraction;
        platform.fileProgress.publish(platform.paths.downloadsDir(), download);
        QCoreApplication::processEvents();
        platform.clock.advance(0.8);
        return download;
    };
    const auto film = publish("film.mkv", 0.25);
    ViewHarness view("TransferCard.qml", QSize(460, 80),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    animations.step(0);
    // A QPointer turns null when its item is deleted, which is how the check further down notices
    // a row that was rebuilt instead of updated.
    QPointer<QQuickItem> firstName = view.findAll("fileName").value(0);
    ASSERT_TRUE(firstName);
    QQuickItem* bar = view.findAll("barFill").value(0);
    ASSERT_NE(bar, nullptr);
    // The full bar is 70 wide: a quarter gives 17.5, and three quarters give the 52.5 expected
    // later.
    EXPECT_DOUBLE_EQ(bar->width(), 17.5);

    film->fraction = 0.75;
    platform.clock.advance(0.8);
    // Partway through the glide the bar must lie strictly between the old and new widths; a jump
    // would already be at 52.5.
    animations.step(60);
    ASSERT_TRUE(firstName) << "the row was made anew";
    EXPECT_GT(bar->width(), 17.5);
    EXPECT_LT(bar->width(), 52.5);
    animations.step(200);
    EXPECT_DOUBLE_EQ(bar->width(), 52.5);
    EXPECT_EQ(view.findAll("percent").value(0)->property("text").toString(), "75%");

    publish("obraz.iso", 0.1);
    view.find("transferRows")->ensurePolished();  // the list lays out its new row
    animations.step(60);
    // Objects given to deleteLater() go away only when this event is delivered. Without it, items
    // on their way out could still be counted among the names.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QQuickItem*> names = view.findAll("fileName");
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0], firstName.data());
    // The fade is applied to the row, which is the parent of the name item, so the opacity is read
    // there.
    QQuickItem* fresh = names[1]->parentItem();
    EXPECT_GT(fresh->opacity(), 0.0);
    EXPECT_LT(fresh->opacity(), 1.0);
    animations.step(1000);
    EXPECT_EQ(fresh->opacity(), 1.0);
}

TEST_F(SendViewsTest, TheSendViewOffersTheBigButtonUntilADestinationExists) {
    ViewHarness view("SendView.qml", QSize(420, 150));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    EXPECT_TRUE(view.find("emptyButton")->isVisible());
    QMetaObject::invokeMethod(view.find("emptyButton"), "clicked");
    EXPECT_EQ(fakes.folderChooser.panels.size(), 1);
    // Plays the user's pick in the recorded panel, using a folder that the fixture already made on
    // disk.
    fakes.folderChooser.panels[0]->confirm(QUrl::fromLocalFile(dirs.target()));
    // Added once it is known to be a folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.find("emptyButton")->isVisible(); }, 5000));
    ASSERT_EQ(view.countShown("destinationTile"), 1);
    // The tile's text is the parent folder and the folder itself, so a root named "abc" would give
    // "abc › cel".
    EXPECT_EQ(view.findAll("statusText")[0]->property("text").toString(),
              QString::fromUtf8("%1 › cel").arg(QFileInfo(dirs.root.path()).fileName()));
}

// The tile's menu is as wide as its longest item: each text ends within its
// item with the item's padding after it, inside the menu.
TEST_F(SendViewsTest, TheTilesMenuFitsItsLongestItemWhole) {
    addDestination("cel");
    ViewHarness view("SendView.qml", QSize(420, 150));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* button = view.find("menuButton");
    ASSERT_NE(button, nullptr);
    QMetaObject::invokeMethod(button, "clicked");
    QObject* menu = nullptr;
    // The menu is found by class name among the button's children, as its C++ class is private to
    // Qt Quick Controls.
    for (QObject* object : button->findChildren<QObject*>())
        if (object->inherits("QQuickMenu")) menu = object;
    ASSERT_NE(menu, nullptr);
    // A popup counts as opened only once its enter transition has ended, so being visible is
    // accepted as well.
    ASSERT_TRUE(menu->property("opened").toBool() || menu->property("visible").toBool());
    view.grab();
    // The menu's width without its own padding, which is the room an item really has.
    const double room = menu->property("availableWidth").toDouble();
    QStringList seen;
    for (QQuickItem* entry : menu->findChildren<QQuickItem*>()) {
        if (!entry->inherits("QQuickMenuItem") || !entry->isVisible()) continue;
        const QString title = entry->property("text").toString();
        if (title.isEmpty()) continue;
        EXPECT_LE(entry->implicitWidth(), room + 0.5) << title.toStdString();
        for (QQuickItem* text : entry->findChildren<QQuickItem*>()) {
            if (!text->inherits("QQuickText") || text->property("text").toString() != title)
                continue;
            // Uses the text's natural width, not its laid-out one, so text that was cut short
            // still fails. With an item 200 wide and a right padding of 12, the end may lie at
            // 188.5 at most; the half pixel allows for rounding.
            const double end = text->mapToItem(entry, QPointF(text->implicitWidth(), 0)).x();
            EXPECT_LE(end, entry->width() - entry->property("rightPadding").toDouble() + 0.5)
                << title.toStdString();
            seen << title;
        }
    }
    // Proves that the loop did examine a real item; with no matching texts every check above would
    // pass unrun.
    EXPECT_TRUE(seen.contains(u"Pokaż w menedżerze plików"_qs)) << seen.join(", ").toStdString();
}

// Files offered to a destination ask copy or move in the middle of its tile,
// on the send board and on the drop chooser, over nothing of the tile's own.
TEST_F(SendViewsTest, TheCopyOrMoveQuestionSitsInTheMiddleOfItsTile) {
    const QUuid nas = addDestination("nas");
    // The question is left unanswered on purpose, so both views in the loop find it still pending.
    SendStore::shared().offer({QUrl::fromLocalFile(dirs.source() + "/Raport.pdf")}, nas);
    QCoreApplication::processEvents();
    for (const auto& [file, size] : {std::pair{"SendView.qml", QSize(420, 150)},
                                     std::pair{"DropChooser.qml", QSize(1000, 180)}}) {
        SCOPED_TRACE(file);
        // Only the drop chooser is given the notch state; the send view is created without it.
        const QVariantMap properties{{"notchState", QVariant::fromValue(&state)}};
        ViewHarness view(file, size,
                         QString(file) == "DropChooser.qml" ? properties : QVariantMap{});
        ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
        view.grab();
        QQuickItem* overlay = view.find("moveOrCopy");
        ASSERT_NE(overlay, nullptr);
        ASSERT_TRUE(overlay->isVisible());
        QQuickItem* choices = view.findAll("choices", overlay).value(0);
        ASSERT_NE(choices, nullptr);
        // The centre of the buttons is translated into the overlay's coordinates, so it can be
        // compared with half the overlay's size.
        const QPointF middle =
            choices->mapToItem(overlay, QPointF(choices->width() / 2, choices->height() / 2));
        EXPECT_NEAR(middle.x(), overlay->width() / 2, 1);
        EXPECT_NEAR(middle.y(), overlay->height() / 2, 1);
        if (QQuickItem* content = view.find("tileContent")) {
            EXPECT_FALSE(content->isVisible());
        }
    }
    // Withdraws the pending question from the shared store, so that it does not reach another
    // test.
    SendStore::shared().cancelChoice();
}

}  // namespace
