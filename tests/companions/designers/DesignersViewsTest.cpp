/*
 * Loads the designers' QML views through ViewHarness at given sizes and checks which keys, panels
 * and texts they show and where these land, beside direct checks of the models behind the colour
 * and size panels. Apart from the pure FreshImageExport check, a FakePlatform comes first, because
 * its clock, pasteboard, workspace, key sender and screen capture answer the code under test. A
 * test then sets Settings, NotchState or the fake window title, loads a view, and changes it
 * through clicks or through the shared PixelmatorBridge and ExportWatcher. Results are read from
 * QML items found by object name, or from the fakes.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QMetaObject>
#include <QMimeData>
#include <functional>

#include "companions/common/KeyStroke.h"
#include "companions/designers/ColorBook.h"
#include "companions/designers/ColorsPanelModel.h"
#include "companions/designers/FreshImageExport.h"
#include "companions/designers/PixelmatorBridge.h"
#include "companions/designers/SizesPanelModel.h"
#include "core/NotchState.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/LaidOutTexts.h"
#include "support/PopupTexts.h"
#include "support/QtPrinters.h"
#include "support/ViewHarness.h"

namespace {

// Activated in the fake workspace so that the bridge reads frontTitle as the title of a GIMP image
// window.
const RunningApplication kGimp{"GIMP", "gimp", 70, "Gimp", "gimp"};

// The command keys under an item, in tree order, once the ones a Repeater
// replaced are gone.
QStringList keysIn(QQuickItem* within) {
    // Items dropped with deleteLater stay in the tree until their posted event is handled; without
    // this flush, keys of a page just replaced would be listed beside the new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList keys;
    // A std::function, since the lambda calls itself. It takes a parent before its children and
    // the children in childItems order, and the tests compare that order exactly.
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (item->objectName().startsWith("key-")) keys.append(item->objectName());
        for (QQuickItem* child : item->childItems()) walk(child);
    };
    // A container that was not found gives an empty list, so the caller's comparison fails instead
    // of the walk reading a null item.
    if (within) walk(within);
    return keys;
}

// Emits the button's own signal by name instead of sending a mouse event, so the button's position
// and size play no part. The assertion returns from this helper only; the calling test goes on.
void click(QQuickItem* button) {
    ASSERT_NE(button, nullptr);
    QMetaObject::invokeMethod(button, "clicked");
}

// A missing item gives a text naming it, so a failed comparison tells an absent item from one with
// the wrong text.
QString text(const ViewHarness& view, const char* name) {
    QQuickItem* item = view.find(name);
    return item ? item->property("text").toString() : "<" + QString(name) + " missing>";
}

TEST(FreshImageExportTest, OnlyTheNewestExportWhileAnImageLessThan15sOld) {
    // A fixed moment rather than the real time, so each age below is exact to the second.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000);
    ExportWatcher::Export image;
    image.id = "/e/a.png";
    image.pixels = QSize(1080, 1080);
    image.finished = now.addSecs(-14);
    ExportWatcher::Export video;
    video.id = "/e/b.mp4";
    video.finished = now.addSecs(-1);
    EXPECT_EQ(FreshImageExport::latest({image}, now), image);
    // The newest export is a video without a pixel size, so the answer is empty even though the
    // image behind it is still only 14 s old.
    EXPECT_EQ(FreshImageExport::latest({video, image}, now), std::nullopt);
    // One second on, the image is exactly 15 s old, and the limit itself already counts as too
    // old.
    EXPECT_EQ(FreshImageExport::latest({image}, now.addSecs(1)), std::nullopt);
    EXPECT_EQ(FreshImageExport::latest({}, now), std::nullopt);
}

TEST(ColorsPanelTest, ACopiedLabelShowsFor1point2sFromItsOwnPress) {
    FakePlatform platform;
    ColorsPanelModel panel;
    panel.copy("RGB");
    // No colour was chosen before, so this is the one the panel starts with, written as three
    // decimal channels.
    EXPECT_EQ(platform.pasteboard.current()->text(), "10, 132, 255");
    EXPECT_EQ(panel.statusText(), "Skopiowano: RGB");
    platform.clock.advance(0.5);
    panel.copy("CSS");
    // This is 0.5 + 0.7 = 1.2 s after the RGB press but only 0.7 s after the CSS one. The clear
    // due now belongs to RGB and must leave CSS alone.
    platform.clock.advance(0.7);  // the first press's clear finds another label
    EXPECT_EQ(panel.copied(), "CSS");
    // Now 0.7 + 0.5 = 1.2 s have passed since the CSS press, so its own clear brings the hint
    // back.
    platform.clock.advance(0.5);
    EXPECT_EQ(panel.statusText(), "Kliknij format, żeby skopiować");

    panel.copy("HEX");
    platform.clock.advance(1);
    panel.copy("HEX");
    // 1 + 0.2 = 1.2 s after the first HEX press and 0.2 s after the second. The clear compares
    // labels, not presses, so pressing the same format again does not lengthen its time.
    platform.clock.advance(0.2);  // the first press clears the same label
    EXPECT_EQ(panel.copied(), QString());
}

TEST(SizesPanelTest, APresetCopiesItsSizeWhileNoEditorRunsAndIsMarkedFor1point2s) {
    FakePlatform platform;
    SizesPanelModel panel;
    // Chooses the group whose second preset is A4; the indexes used below count within this group.
    Settings::designersSizeGroup.set(1);
    const QVariantMap a4 = panel.presets()[1].toMap();
    EXPECT_EQ(a4["title"], "A4");
    // A4 is 210 × 297 mm, and 210 / 25.4 × 300 = 2480.3 and 297 / 25.4 × 300 = 3507.9, which round
    // to these pixels.
    EXPECT_EQ(a4["help"], "2480 × 3508 px · 300 ppi");
    panel.apply(a4["id"].toString());
    // With no editor running, applying a preset puts the bare size on the pasteboard, without the
    // unit or the resolution the help shows.
    EXPECT_EQ(platform.pasteboard.current()->text(), "2480 × 3508");
    EXPECT_TRUE(panel.presets()[1].toMap()["copied"].toBool());
    platform.clock.advance(0.5);
    const QString a5 = panel.presets()[2].toMap()["id"].toString();
    panel.apply(a5);
    // 0.5 + 0.8 = 1.3 s after the A4 press, so its clear has already run, while the second preset
    // has had only 0.8 s of its 1.2.
    platform.clock.advance(0.8);
    EXPECT_EQ(panel.copied(), a5);  // the earlier clear left it
    // 0.8 + 0.4 = 1.2 s after the second press: the mark goes, and the status line falls back to
    // its hint.
    platform.clock.advance(0.4);
    EXPECT_EQ(panel.copied(), QString());
    EXPECT_EQ(panel.statusKind(), "hint");
    EXPECT_EQ(panel.statusText(), "Kliknij – nowy obraz w GIMP-ie");
}

TEST(SizesPanelTest, AStoredGroupOutOfRangeShowsTheLastGroupAndNoChip) {
    FakePlatform platform;
    // The groups end at index 2, so 7 lies past the last one; the view must still show presets.
    Settings::designersSizeGroup.set(7);
    ViewHarness view("SizesPanel.qml", {520, 120});
    EXPECT_NE(view.find("preset-Full HD"), nullptr);
    // A chip's object name carries its index and whether it is selected. The last group is on
    // show, yet its chip stays unselected because the stored 7 is not its index.
    EXPECT_EQ(view.countShown("group-2-false"), 1);
    EXPECT_EQ(view.countShown("group-2-true"), 0);
    click(view.find("group-0-false"));
    EXPECT_EQ(Settings::designersSizeGroup.value(), 0);
    EXPECT_NE(view.find("preset-Instagram pion"), nullptr);
}

TEST(DesignersPadTest, AStoredPageIsClampedAndKeptUntilAChipIsPressed) {
    FakePlatform platform;
    // One value below the first page and one above the last, with the title of the page each is
    // clamped to.
    for (const auto& [stored, title] :
         {std::pair<qint64, const char*>{-3, "Narzędzia"}, {7, "Widok i eksport"}}) {
        Settings::designersPadPage.set(stored);
        ViewHarness view("PixelmatorPad.qml", {262, 140});
        EXPECT_EQ(text(view, "pageTitle"), title);
        // Clamping is for display only: loading the pad must not write the corrected page back
        // over the stored one.
        EXPECT_EQ(Settings::designersPadPage.value(), stored);
    }
    // The stored page is still 7 from the last round, so the first page's chip is unselected and
    // is found under its false name.
    ViewHarness view("PixelmatorPad.qml", {262, 140});
    click(view.find("pxpage-0-false"));
    EXPECT_EQ(Settings::designersPadPage.value(), 0);
    EXPECT_EQ(keysIn(view.find("grid")).size(), 8);
}

TEST(DesignersPadTest, WithoutTheEditorACommandStartsItAndTypesNothing) {
    FakePlatform platform;
    // Installed but not active, so the pad has an editor it can start and none it can type into.
    platform.applications.install({"gimp", "GIMP", ""});
    ViewHarness view("PixelmatorPad.qml", {262, 140});
    EXPECT_EQ(view.find("runningDot")->property("color").value<QColor>(), QColor("grey"));
    click(view.find("key-px.paint"));
    EXPECT_EQ(platform.workspace.launchedIds, QStringList{"gimp"});
    // Strokes are sent apart from the click, so an empty event list proves something only after
    // waiting for them.
    KeyStrokes::shared().waitForStrokes();
    EXPECT_TRUE(platform.keys.events.isEmpty());
}

TEST(DesignersEarBarTest, CommandsBesideTheCutOutAndTheSwatchPicks) {
    FakePlatform platform;
    // The bar leaves a gap around the cut-out that is 20 px wider than the cut-out itself: 200
    // gives 220, and the commands are split to its two sides.
    ViewHarness view("DesignersEarBar.qml", {600, 40}, {{"cutout", 200}});
    EXPECT_EQ(keysIn(view.find("leftEar")),
              QStringList({"key-px.arrange", "key-px.paint", "key-px.erase"}));
    EXPECT_EQ(keysIn(view.find("rightEar")), QStringList({"key-px.subject", "key-px.undo"}));
    EXPECT_EQ(view.find("gap")->width(), 220);
    click(view.find("swatch"));
    // The click has to come first: it starts the pick that this answers. The channels 1, 2 and 3
    // then become two hex digits each.
    platform.screenCapture.answerColor(QColor(1, 2, 3));
    EXPECT_EQ(ColorBook::shared().selected(), "#010203");
}

TEST(DesignersViewTest, ToolBarChipsChooseThePanelAndANameOfNoToolShowsColours) {
    FakePlatform platform;
    Settings::designersTool.set("brushes");
    // Declared before the view, which gets a pointer to it, so that it is destroyed after the
    // view.
    NotchState state{NotchState::Geometry{QSizeF(185, 32), true}};
    ViewHarness view("DesignersView.qml", {740, 160},
                     {{"notchState", QVariant::fromValue(&state)}});
    // This item belongs to the colours panel, the one shown when the stored name matches no tool.
    EXPECT_NE(view.find("contrast"), nullptr);
    for (const char* tool : {"colors", "sizes", "units", "time"}) {
        QQuickItem* chip = view.find(QString("tool-") + tool);
        ASSERT_NE(chip, nullptr);
        // The fallback chooses a panel but no chip; the setting keeps the unknown name until a
        // chip is pressed.
        EXPECT_FALSE(chip->property("selected").toBool()) << tool;
    }
    click(view.find("tool-units"));
    EXPECT_EQ(Settings::designersTool.value(), "units");
    EXPECT_EQ(text(view, "proportion"), "= 16:9");
    EXPECT_EQ(text(view, "newHeight"), "→ 608");
    click(view.find("tool-sizes"));
    EXPECT_NE(view.find("preset-Instagram"), nullptr);
    click(view.find("tool-time"));
    EXPECT_EQ(view.find("today")->property("value").toString(), "0:00");
}

TEST(DesignersViewTest, TheToolBarShowsTheDocumentOrAFreshImageExport) {
    FakePlatform platform;
    platform.workspace.frontTitle =
        "[poster]-2.0 (RGB color 8-bit gamma integer, sRGB IEC61966-2.1, 2 layers) 1080x1350 – "
        "GIMP";
    platform.workspace.activate(kGimp);
    // Started after the title and the front application are set, so its first reading already
    // finds the poster.
    PixelmatorBridge::shared().start();
    NotchState state{NotchState::Geometry{QSizeF(185, 32), true}};
    ViewHarness view("DesignersView.qml", {740, 160},
                     {{"notchState", QVariant::fromValue(&state)}});
    EXPECT_TRUE(view.find("documentLabel")->isVisible());
    EXPECT_EQ(text(view, "documentName"), "poster");
    // The size comes from the end of the title and the profile from inside its parentheses. There
    // is no resolution, since a title does not carry one.
    EXPECT_EQ(text(view, "documentDetail"), "1080×1350 · sRGB IEC61966-2.1");

    ExportWatcher::Export image;
    image.id = "/home/ola/Obrazy/poster.png";
    image.url = QUrl::fromLocalFile(image.id);
    image.pixels = QSize(1080, 1350);
    // Finished now on the fake clock, so its age is 0 s and it stays fresh for the rest of the
    // test.
    image.finished = platform.clock.now();
    // The view is already loaded, so this also checks that the card takes the label's place when
    // an export arrives later.
    ExportWatcher::shared().remember(image);
    EXPECT_TRUE(view.find("toolBarExport")->isVisible());
    EXPECT_FALSE(view.find("documentLabel")->isVisible());
    EXPECT_EQ(text(view, "exportName"), "poster.png");
}

// The document label in the tool bar's room beside the chips, at the tab's
// real size: a long name gives way in its middle, and the size line, below
// it, keeps at least the picture's size before its tail gives way; nothing
// reaches past the tab or over another text.
TEST(DesignersViewTest, TheDocumentLabelFitsItsSizeLineBesideALongName) {
    struct Case {
        const char* name;
        QString title;
        QString size;  // the start of the size line that stays readable
        // Whether the name should fit uncut; when false, the test demands that it is shortened.
        bool nameWhole;
    };
    const Case cases[] = {
        {"ShortName",
         "[poster]-2.0 (RGB color 8-bit gamma integer, sRGB IEC61966-2.1, 2 layers) 1080x1350 – "
         "GIMP",
         "1080×1350", true},
        {"LongImportedName",
         "[IMG_20261224_183015_kolacja_wigilijna_panorama] (imported)-1.0 (RGB color 8-bit gamma "
         "integer, GIMP built-in sRGB, 1 layer) 12032x3024 – GIMP",
         "12032×3024", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform platform;
        platform.workspace.frontTitle = c.title;
        platform.workspace.activate(kGimp);
        PixelmatorBridge::shared().start();
        NotchState state{NotchState::Geometry{QSizeF(185, 32), true}};
        ViewHarness view("DesignersView.qml", kCompanionTab,
                         {{"notchState", QVariant::fromValue(&state)}});
        // Places and text widths are measured below, so the layout has to be settled first.
        layOut(view.root());
        QQuickItem* name = view.find("documentName");
        QQuickItem* detail = view.find("documentDetail");
        ASSERT_TRUE(name && detail);
        ASSERT_TRUE(view.find("documentLabel")->isVisible());
        const QRectF toolBar = sceneRect(view.find("toolBar"));
        const QRectF tab(QPointF(0, 0), kCompanionTab);
        const QRectF tool = sceneRect(view.find("tool"));
        for (QQuickItem* text : {name, detail}) {
            const std::string shown = text->property("text").toString().toStdString();
            EXPECT_TRUE(text->isVisible());
            // Half a pixel of slack here and below absorbs fractional text widths and positions,
            // which are no visible overflow.
            EXPECT_LE(text->property("contentWidth").toReal(), text->width() + 0.5) << shown;
            EXPECT_LE(sceneRect(text).right(), toolBar.right() + 0.5) << shown;
            // The time chip is the last of the tool chips, so a text starting right of it covers
            // none of them.
            EXPECT_GE(sceneRect(text).left(), sceneRect(view.find("tool-time")).right()) << shown;
            EXPECT_TRUE(tab.contains(sceneRect(text))) << shown;
            EXPECT_LE(sceneRect(text).bottom(), tool.top() + 0.5) << shown << " over the tool";
        }
        // Two rectangles overlap only if their intersection has both width and height; lines
        // stacked above each other share a width but next to no height.
        const QRectF both = sceneRect(name).intersected(sceneRect(detail));
        EXPECT_TRUE(both.width() < 0.5 || both.height() < 0.5) << "the lines overlap";
        EXPECT_EQ(name->property("truncated").toBool(), !c.nameWhole);
        // Measured in the label's own font, so the line must have room for the whole picture size,
        // such as 12032×3024, even when the profile after it is cut.
        const QFontMetricsF metrics(detail->property("font").value<QFont>());
        EXPECT_GE(detail->width(), metrics.horizontalAdvance(c.size))
            << "the size line shows " << detail->width() << " px";
    }
}

// Another document while the pointer rests on the tool bar, before its help
// appeared: the help names the document shown.
TEST(DesignersViewTest, TheDocumentsHelpFollowsTheDocument) {
    FakePlatform platform;
    platform.workspace.frontTitle = "[poster]-2.0 (RGB color 8-bit, 1 layer) 1080x1350 – GIMP";
    platform.workspace.activate(kGimp);
    PixelmatorBridge::shared().start();
    NotchState state{NotchState::Geometry{QSizeF(185, 32), true}};
    ViewHarness view("DesignersView.qml", {740, 160},
                     {{"notchState", QVariant::fromValue(&state)}});
    QQuickItem* label = view.find("documentLabel");
    ASSERT_TRUE(label->isVisible());
    // The pointer arrives while the poster is shown, and the title changes before the help opens;
    // a text fixed at this moment would name the poster.
    pointAt(label);
    platform.workspace.frontTitle = "[flyer]-3.0 (RGB color 8-bit, 1 layer) 600x800 – GIMP";
    // Reads the new title at once, without waiting for the next timed reading.
    PixelmatorBridge::shared().refreshDocument();
    // The help opens after a delay of its own, so its text is awaited rather than read directly.
    EXPECT_TRUE(popupTextsBecome(label->window(), {"flyer – 600×800 px"}))
        << shownPopupTexts(label->window()).join(", ").toStdString();
}

// A fresh export's card at the real sizes of the open tab and of the mini
// bar: its picture shows, and its texts and the bar's stand whole and apart
// within the panel.
TEST(DesignersViewTest, TheExportCardFitsWithItsPictureInTheToolBarAndTheMiniBar) {
    struct Case {
        const char* name;
        QSize size;
        bool mini;
        const char* card;
        const char* bar;
    };
    const Case cases[] = {
        {"ToolBar", kCompanionTab, false, "toolBarExport", "toolBar"},
        {"MiniBar", kCompanionMiniBar, true, "miniExport", "miniBar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform platform;
        // The mini bar shows on a screen without a cut-out.
        NotchState state{NotchState::Geometry{QSizeF(185, 32), !c.mini}};
        state.setTab(NotchTab::Tab::Designers);
        // The mini bar needs this request together with the Designers tab and the screen without a
        // cut-out; the tool bar case leaves it off.
        state.setEditorsMini(c.mini);
        ViewHarness view("DesignersView.qml", c.size,
                         {{"notchState", QVariant::fromValue(&state)}});
        ExportWatcher::Export image;
        image.id = "/home/ola/Obrazy/plakat.png";
        image.url = QUrl::fromLocalFile(image.id);
        image.pixels = QSize(640, 480);
        image.thumbnail = QImage(320, 240, QImage::Format_RGB32);
        // A new QImage holds undefined pixels until it is filled.
        image.thumbnail->fill(Qt::red);
        image.finished = platform.clock.now();
        ExportWatcher::shared().remember(image);
        QQuickItem* card = shownItem(view, c.card);
        ASSERT_NE(card, nullptr);
        const QRectF panel(QPointF(0, 0), c.size);
        EXPECT_TRUE(panel.contains(sceneRect(card))) << "the card is drawn outside the panel";
        QQuickItem* picture = card->findChild<QQuickItem*>("exportPicture");
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->isVisible()) << "the card shows no picture";
        expectTextsWholeAndApart(view.find(c.bar), panel, c.bar);
        // The mini bar ends with a hint to expand it, and the card must stop before that hint.
        if (c.mini) {
            EXPECT_LE(sceneRect(card).right(), sceneRect(view.find("expandHint")).left());
        }
    }
}

TEST(DesignersViewTest, TheMiniBarShowsWhileTheCompactPresentationIsAsked) {
    FakePlatform platform;
    // A screen without a notch: the mini bar shows in the panel.
    NotchState state{NotchState::Geometry{QSizeF(185, 32), false}};
    state.setTab(NotchTab::Tab::Designers);
    state.setEditorsMini(true);
    ViewHarness view("DesignersView.qml", {740, 60}, {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.find("miniBar"), nullptr);
    // One row holds the five commands which the ear bar splits around the cut-out, in the same
    // order.
    EXPECT_EQ(keysIn(view.find("miniBar")),
              QStringList({"key-px.arrange", "key-px.paint", "key-px.erase", "key-px.subject",
                           "key-px.undo"}));
    EXPECT_TRUE(view.find("miniEyedropper")->isVisible());
    // Changed on the loaded view, which has to switch from the mini bar to the full pad without
    // being built again.
    state.setEditorsMini(false);
    EXPECT_EQ(view.countShown("miniBar"), 0);
    EXPECT_NE(view.find("pad"), nullptr);
}

}  // namespace

namespace {

// The proportion stands beside its fields where the units panel has room
// for it, and below them where a long one would reach past the panel.
TEST(UnitsPanelViewTest, TheProportionFitsInsideThePanel) {
    struct Case {
        const char* width;
        const char* height;
        const char* proportion;
        bool beside;
    };
    // Whole ratios are reduced: 21:9 shares the factor 3 and gives 7:3. The longer ones are shown
    // against 1 with two decimals: 123456 / 100 = 1234.56 and 99999 / 7 = 14285.57.
    const Case cases[] = {
        {"21", "9", "= 7:3", true},
        {"123456", "100", "= 1234.56:1", false},
        {"99999", "7", "= 14285.57:1", false},
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        // The tool and both fields are stored before the view loads, so it opens on the units
        // panel with this case's ratio.
        Settings::designersTool.set("units");
        Settings::designersRatioW.set(c.width);
        Settings::designersRatioH.set(c.height);
        NotchState state{NotchState::Geometry{QSizeF(185, 32), true}};
        ViewHarness view("DesignersView.qml", kCompanionTab,
                         {{"notchState", QVariant::fromValue(&state)}});
        layOut(view.root());
        // Stops here on a wrong text, since the places measured below depend on how long the
        // proportion is.
        ASSERT_EQ(text(view, "proportion"), c.proportion);
        const QRectF proportion = sceneRect(view.find("proportion"));
        const QRectF field = sceneRect(view.find("ratioH"));
        if (c.beside) {
            EXPECT_GT(proportion.left(), field.right()) << c.proportion;
            // Beside the fields the proportion shares their vertical centre; below them it only
            // has to start under their lower edge.
            EXPECT_DOUBLE_EQ(proportion.center().y(), field.center().y()) << c.proportion;
        } else {
            EXPECT_GE(proportion.top(), field.bottom()) << c.proportion;
        }
        expectTextsWholeAndApart(view.find("tool"), QRectF(QPointF(0, 0), QSizeF(kCompanionTab)),
                                 c.proportion);
    }
}

}  // namespace
