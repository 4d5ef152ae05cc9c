/*
 * Loads the editors' tab, the export card and the exports panel into a harness and checks what
 * they show and what their buttons do. Items are found by object name, buttons are pressed by
 * invoking their clicked signal, and the outcome is read from item properties or from what the
 * fake platform recorded. The views take their data from shared state, Settings::editorsTool and
 * ExportWatcher::shared(), so a test changes that and reads the view again. Each test makes its
 * FakePlatform first, and after choosing a tool it runs the event loop before looking.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>

#include "companions/editors/EditorsToolsModel.h"
#include "companions/editors/ExportWatcher.h"
#include "core/NotchState.h"
#include "core/Settings.h"
#include "core/TimedNotice.h"
#include "fakes/FakePlatform.h"
#include "support/LaidOutTexts.h"
#include "support/ViewHarness.h"

namespace {

// The path serves as both id and URL. Duration, pixel size, loudness and thumbnail stay unset, so
// a test that needs one of them fills it in afterwards.
ExportWatcher::Export exportOf(const QString& id, qint64 size) {
    ExportWatcher::Export item;
    item.id = id;
    item.url = QUrl::fromLocalFile(id);
    item.size = size;
    return item;
}

// An item that isn't there gives a marker text, so the comparison fails with a readable message
// where a null pointer would end the whole test run.
QString textOf(const ViewHarness& view, const char* name) {
    QQuickItem* item = view.find(name);
    return item ? item->property("text").toString() : QString("<missing>");
}

TEST(EditorsViewTest, EachToolShowsItsPanelAndTheMiniBarFoldsTheTab) {
    FakePlatform platform;
    NotchState state{NotchState::Geometry{QSizeF(0, 0), false}};
    ViewHarness view("EditorsView.qml", {760, 152}, {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    const struct {
        const char* tool;
        const char* shown;  // an item only that panel has
    } cases[] = {{"timecode", "rates"}, {"drives", "drives"}, {"frame", "formats"}};
    // Each tool is chosen through the setting, then the view is asked for an item of its panel.
    // Finding no levels shows that the loudness panel, which also stands in for unknown tools,
    // didn't take its place.
    for (const auto& c : cases) {
        Settings::editorsTool.set(c.tool);
        QCoreApplication::processEvents();
        EXPECT_EQ(view.countShown(c.shown), 1) << c.tool;
        EXPECT_EQ(view.countShown("levels"), 0) << c.tool;
    }

    // Held open for the editor with the pointer away, on a screen without a cut-out.
    state.setEditorsMini(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.find("full")->isVisible());
    // Starts left of the scene, so a first key at x = 0 passes. Each key must then begin strictly
    // further right than the one before, which fixes the order from play to undo.
    double x = -1;
    for (const char* id : {"key-play", "key-blade", "key-cut", "key-marker", "key-undo"}) {
        ASSERT_EQ(view.countShown(id), 1) << id;
        const double at = view.find(id)->mapToScene({0, 0}).x();
        EXPECT_GT(at, x) << id << " in its place";
        x = at;
    }
    EXPECT_EQ(view.find("lufs")->property("text").toString(), "–");
    const QQuickItem* hint = shownItem(view, "expandHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_LE(sceneRect(hint).right(), 760) << "the hint lies outside the bar";
}

}  // namespace

TEST(ExportCardView, ShowsTheExportAndActsOnItsFile) {
    FakePlatform platform;
    ExportWatcher::Export item = exportOf("/e/Mix.WAV", 2'000'000);
    item.duration = 65;
    ViewHarness view("ExportCard.qml", {480, 78}, {{"original", QVariant::fromValue(item)}});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    EXPECT_EQ(textOf(view, "fileName"), "Mix.WAV");
    EXPECT_TRUE(textOf(view, "detail").endsWith(QString::fromUtf8(" · 1:05")));
    EXPECT_TRUE(view.find("kindSymbol")->isVisible());
    EXPECT_FALSE(view.find("picture")->isVisible());

    // The loudness measured later appears on the card that shows.
    ExportWatcher::shared().remember(item);
    // The watcher finds the export by its id among the remembered ones and drops a measurement for
    // one it doesn't hold, so remember() has to come first. The card was made from a copy without
    // loudness, and -14.04 appears as -14.0.
    ExportWatcher::shared().applyLoudness(item.id, -14.04, -1.5);
    EXPECT_TRUE(textOf(view, "detail").contains("-14.0 LUFS · TP -1.5"));

    QMetaObject::invokeMethod(view.find("reveal"), "clicked");
    EXPECT_EQ(platform.workspace.revealedFiles, QStringList{"/e/Mix.WAV"});
    EXPECT_EQ(view.find("reveal")->property("help").toString(), "Pokaż w menedżerze plików");

    // Without a file manager the button's help says why, for a few seconds.
    const QString why = "Brak menedżera plików: zainstaluj np. nautilus, dolphin albo thunar";
    platform.workspace.folderFailure = why;
    QMetaObject::invokeMethod(view.find("reveal"), "clicked");
    EXPECT_EQ(view.find("reveal")->property("help").toString(), why);
    // The notice runs on the fake clock, so moving it by the notice's full length brings the usual
    // help back without waiting.
    platform.clock.advance(TimedNotice::kSeconds);
    EXPECT_EQ(view.find("reveal")->property("help").toString(), "Pokaż w menedżerze plików");
}

TEST(ExportCardView, TheSendButtonNamesTheDesktopsToolOrIsLeftOut) {
    for (const bool available : {true, false}) {
        FakePlatform platform;
        platform.fileSharing.available = available;
        ViewHarness view("ExportCard.qml", {480, 78},
                         {{"original", QVariant::fromValue(exportOf("/e/Mix.WAV", 10))}});
        ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
        QQuickItem* share = view.find("share");
        ASSERT_NE(share, nullptr);
        EXPECT_EQ(share->isVisible(), available);
        if (!available) continue;
        QMetaObject::invokeMethod(share, "clicked");
        EXPECT_EQ(platform.fileSharing.shared,
                  QList<QList<QUrl>>{{QUrl::fromLocalFile("/e/Mix.WAV")}});
    }
}

TEST(ExportsPanelView, EmptyStateGrowingRowsTilesAndFolderChips) {
    FakePlatform platform;
    ViewHarness view("ExportsPanel.qml", {460, 110});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    EXPECT_TRUE(view.find("emptyState")->isVisible());
    EXPECT_TRUE(view.find("addFolder")->isVisible()) << "the add button shows anyway";

    ExportWatcher& watcher = ExportWatcher::shared();
    // A file still being written is enough to end the empty state, with no finished export yet.
    // The fields are its name, its size and its speed in bytes per second.
    watcher.publishScan({{"render.mov", 1'500'000, 250'000.9}}, {});
    EXPECT_FALSE(view.find("emptyState")->isVisible());
    EXPECT_TRUE(view.find("growing-render.mov"));

    watcher.remember(exportOf("/e/one.mov", 10));
    watcher.remember(exportOf("/e/two.png", 20));
    EXPECT_EQ(view.findAll("thumbnail").size(), 2);

    // Both folders end in cuts, so a chip named or removed by the last part of its path would mix
    // them up.
    watcher.addFolder("/a/cuts");
    watcher.addFolder("/b/cuts");
    ASSERT_TRUE(view.find("folder-/a/cuts"));
    QMetaObject::invokeMethod(view.find("folder-/a/cuts")->findChild<QQuickItem*>("remove"),
                              "clicked");
    EXPECT_EQ(watcher.customFolders(), QStringList{"/b/cuts"});
}

// Files being written push the tiles and the folder row down: in the room
// the editors' tab gives its tool, all of it stays inside the panel, the
// tiles' pictures lower first, and the folder row comes back with the room.
TEST(ExportsPanelView, FilesBeingWrittenKeepThePanelInsideItsRoom) {
    // With one file being written in 112 points the pictures shrink and the folder row stays; with
    // two the row goes as well. At 180 points the same two files leave room for both again.
    const struct {
        int writing;
        int height;
        bool folders;      // the folder row shows
        bool fullPicture;  // the tiles' pictures keep their 52 points
    } cases[] = {
        {0, 112, true, true}, {1, 112, true, false}, {2, 112, false, false}, {2, 180, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.writing << " being written in " << c.height);
        FakePlatform platform;
        ExportWatcher& watcher = ExportWatcher::shared();
        watcher.remember(exportOf("/e/one.mov", 10));
        watcher.remember(exportOf("/e/two.wav", 20));
        QList<ExportWatcher::Growing> growing;
        for (int i = 0; i < c.writing; ++i)
            growing.append({QString("render%1.mov").arg(i), 1'500'000, 250'000.9});
        watcher.publishScan(growing, {});
        ViewHarness view("ExportsPanel.qml", {417, c.height});
        ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
        layOut(view.root());
        const QRectF room = sceneRect(view.root());
        for (const char* name :
             {"growing-render0.mov", "growing-render1.mov", "tiles", "folders"}) {
            const QQuickItem* item = shownItem(view, name);
            // Items that aren't shown have no place to check: with one file being written there is
            // no growing-render1.mov. Whether the folder row should show is checked on its own
            // below.
            if (!item) continue;
            EXPECT_TRUE(room.adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneRect(item)))
                << name << " reaches " << sceneRect(item).bottom() << " of " << room.bottom();
        }
        EXPECT_EQ(shownItem(view, "folders") != nullptr, c.folders);
        const QQuickItem* picture = shownItem(view, "thumbnail");
        ASSERT_TRUE(picture);
        // The full height is compared exactly, so a picture lowered by even a fraction counts as
        // lowered. It may shrink to 26, half of 52, and no further.
        EXPECT_EQ(picture->height() == 52, c.fullPicture) << picture->height();
        EXPECT_GE(picture->height(), 26);
    }
}

TEST(EditorsViewTest, ShowsTheChosenToolAndTheLoudnessPanelForAnUnknownOne) {
    FakePlatform platform;
    ViewHarness view("EditorsView.qml", {760, 152});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    EXPECT_EQ(view.countShown("levels"), 1) << "the loudness panel by default";
    EditorsToolsModel tools;
    EXPECT_TRUE(tools.tools()[0].toMap()["selected"].toBool()) << "Głośność";

    QQuickItem* chip = view.find("tool-exports");
    ASSERT_NE(chip, nullptr);
    Settings::editorsTool.set("exports");
    QCoreApplication::processEvents();
    EXPECT_EQ(view.countShown("emptyState"), 1);
    EXPECT_EQ(view.countShown("levels"), 0);

    Settings::editorsTool.set("nonsense");
    QCoreApplication::processEvents();
    EXPECT_EQ(view.countShown("levels"), 1);
    // The fallback is a matter of display: the loudness panel shows, yet the stored value stays
    // and no tool counts as selected, not even the loudness one.
    EXPECT_EQ(Settings::editorsTool.value(), "nonsense") << "kept until a chip is chosen";
    for (const QVariant& tool : tools.tools()) EXPECT_FALSE(tool.toMap()["selected"].toBool());
    EXPECT_EQ(tools.tools().size(), 6);
}

namespace {

// The tool bar's chips stand inside the tool column: with their full
// margins where it has room, with narrower ones where the tab is the
// notch's own.
TEST(EditorsViewTest, TheToolBarFitsItsChipsInsideTheColumn) {
    struct Case {
        QSize tab;
        double margin;
    };
    // A margin above 0 is the exact value expected; 0 marks the narrow tab, where a lower limit of
    // 4 is checked instead.
    for (const Case& c : {Case{{900, 152}, 8}, Case{kCompanionTab, 0}}) {
        FakePlatform platform;
        ViewHarness view("EditorsView.qml", c.tab);
        ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
        layOut(view.root());
        QList<QQuickItem*> chips;
        for (QQuickItem* item : view.find("toolBar")->childItems())
            if (item->objectName().startsWith("tool-")) chips << item;
        ASSERT_EQ(chips.size(), 6);
        const QRectF tab(QPointF(0, 0), QSizeF(c.tab));
        for (QQuickItem* chip : chips) {
            // What the content leaves free is split evenly between both sides: a chip 96 wide
            // around content of 80 has a margin of 8.
            const double margin = (chip->width() - chip->property("contentWidth").toReal()) / 2;
            if (c.margin > 0)
                EXPECT_DOUBLE_EQ(margin, c.margin) << chip->objectName().toStdString();
            else
                EXPECT_GE(margin, 4) << chip->objectName().toStdString();
            EXPECT_TRUE(tab.contains(sceneRect(chip)))
                << c.tab.width() << ": " << chip->objectName().toStdString() << " reaches "
                << sceneRect(chip).right();
        }
        expectTextsWholeAndApart(view.find("toolBar"), tab, "the tool bar");
    }
}

}  // namespace
