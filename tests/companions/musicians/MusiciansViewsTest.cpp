/*
 * Checks the musicians' panels at two levels: the models are called directly, and the QML views
 * are loaded in a ViewHarness and read through their object names and properties. A test drives
 * them by putting an application in front, setting a value in Settings, remembering an export or
 * advancing the fake clock. Settings, LogicBridge::shared() and ExportWatcher::shared() are state
 * that models and views have in common, so a change made through one shows in the other.
 * FakePlatform is created before any model or view, and therefore outlives them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <memory>

#include "companions/common/KeyStroke.h"
#include "companions/common/LoudnessMeter.h"
#include "companions/editors/ExportWatcher.h"
#include "companions/musicians/FreshAudioExport.h"
#include "companions/musicians/KeyPanelModel.h"
#include "companions/musicians/LogicBridge.h"
#include "companions/musicians/TempoPanelModel.h"
#include "companions/musicians/WorkstationControls.h"
#include "core/NotchState.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/LaidOutTexts.h"
#include "support/QtPrinters.h"
#include "support/ViewHarness.h"

namespace {

// With this one in front the views show commands named "lp.", with kLmms those named "fl.". The
// key lists below tell the two workstations apart by that prefix.
const RunningApplication kArdour{"Ardour", "ardour", 50, "Ardour", "ardour"};
const RunningApplication kLmms{"LMMS", "lmms", 60, "lmms", "lmms"};

// Walks depth first, a parent before its children, so the names come out in the order of
// childItems() and the tests can compare whole lists.
QStringList keysIn(QQuickItem* within) {
    // Delegates replaced after a change of workstation may still await their deferred deletion;
    // without this flush their old names could be listed beside the new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList keys;
    // A std::function, because the lambda calls itself by name, which a lambda held in an auto
    // variable cannot do.
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        // isVisible() is also false when an ancestor is hidden, so keys on a hidden part of the
        // view are left out.
        if (item->objectName().startsWith("key-") && item->isVisible())
            keys.append(item->objectName());
        for (QQuickItem* child : item->childItems()) walk(child);
    };
    // A null item gives an empty list, so a missing container fails as a plain mismatch instead of
    // a crash.
    if (within) walk(within);
    return keys;
}

// The placeholder keeps a missing item distinct from one whose text is empty.
QString textOf(const ViewHarness& view, const char* name) {
    QQuickItem* item = view.find(name);
    return item ? item->property("text").toString() : QString("<missing>");
}

// Triggers the signal itself, without a mouse event, so neither position nor enabled state plays a
// part. A failed assertion leaves only this helper; the calling test runs on.
void click(QQuickItem* button) {
    ASSERT_NE(button, nullptr);
    QMetaObject::invokeMethod(button, "clicked");
}

// The path doubles as the id, so two exports with different paths are different items. Duration,
// loudness and true peak stay unset until a test fills them in.
ExportWatcher::Export exportOf(const QString& path, const QDateTime& finished) {
    ExportWatcher::Export item;
    item.id = path;
    item.url = QUrl::fromLocalFile(path);
    item.size = 1000;
    item.finished = finished;
    return item;
}

TEST(FreshAudioExportTest, OnlyTheNewestExportWhileAudioAndFresh) {
    FakePlatform platform;
    const QDateTime now = platform.clock.now();
    const auto bounce = exportOf("/m/Mix.WAV", now.addSecs(-3));
    EXPECT_TRUE(FreshAudioExport::latest({bounce}, now)) << "the extension in any case";
    // The window is open at its end: at 15 s the export is already too old, while at 14.999 s it
    // still counts.
    EXPECT_FALSE(FreshAudioExport::latest({exportOf("/m/Mix.wav", now.addSecs(-15))}, now));
    EXPECT_TRUE(FreshAudioExport::latest({exportOf("/m/a.caf", now.addMSecs(-14999))}, now));
    // The video finished 3 s after the bounce, so it is the newest export. It is not audio, and
    // the search does not go on to the bounce, although that would still be fresh.
    EXPECT_FALSE(FreshAudioExport::latest({exportOf("/m/cut.mov", now), bounce}, now))
        << "an older bounce behind a video never shows";
    EXPECT_FALSE(FreshAudioExport::latest({}, now));

    ExportWatcher::Export measured = exportOf("/m/Mix.wav", now);
    measured.duration = 65;
    // One decimal is shown, rounded: -13.96 becomes -14.0. The 65 s above read as 1:05.
    measured.lufs = -13.96;
    measured.truePeak = -0.4;
    EXPECT_EQ(FreshAudioExport::detailLine(measured), "Mix.wav · 1:05 · -14.0 LUFS · TP -0.4");
    // A peak as low as -80 is left out of the line like an unset one, while the loudness stays.
    measured.truePeak = -80;
    EXPECT_EQ(FreshAudioExport::detailLine(measured), "Mix.wav · 1:05 · -14.0 LUFS");
    measured.lufs.reset();
    measured.truePeak.reset();
    EXPECT_EQ(FreshAudioExport::detailLine(measured), "Mix.wav · 1:05");
}

TEST(FreshAudioExportTest, GoesAwayFifteenSecondsAfterTheBounceFinished) {
    FakePlatform platform;
    FreshAudioExport fresh;
    EXPECT_FALSE(fresh.present());
    platform.clock.advance(2);
    // The clock has moved 2 s and the bounce finished 2 s ago, so it is remembered at age 2 s.
    // Adding 12.9 s gives 14.9 s, still present; another 0.2 s gives 15.1 s, gone. Counting from
    // the moment of remembering would keep it for 2 s too long.
    ExportWatcher::Export bounce = exportOf("/m/take.wav", platform.clock.now().addSecs(-2));
    ExportWatcher::shared().remember(bounce);
    ASSERT_TRUE(fresh.present());
    EXPECT_EQ(fresh.earLabel(), "Bounce");
    platform.clock.advance(12.9);
    EXPECT_TRUE(fresh.present());
    platform.clock.advance(0.2);
    EXPECT_FALSE(fresh.present());
}

TEST(TempoPanelModelTest, TapsSetTheTempoFromTheSecondTapWithinTwoSeconds) {
    FakePlatform platform;
    TempoPanelModel tempo;
    tempo.tap();
    EXPECT_EQ(tempo.bpm(), 120) << "one tap changes nothing";
    // One interval of 0.47 s gives 60 / 0.47 = 127.66, rounded to 127.7.
    platform.clock.advance(0.47);
    tempo.tap();
    EXPECT_EQ(tempo.bpm(), 127.7);
    EXPECT_EQ(tempo.bpmText(), "127.7");
    // A zero interval must not count as a beat: 0.47 s spread over two intervals would give about
    // 255.
    tempo.tap();  // the same instant again
    EXPECT_EQ(tempo.bpm(), 127.7);

    platform.clock.advance(2.5);  // a pause starts a new series
    // The first tap after the pause only opens the series, so the old tempo stays. The three taps
    // that follow at 0.5 s give 60 / 0.5 = 120.
    tempo.tap();
    EXPECT_EQ(tempo.bpm(), 127.7);
    for (int i = 0; i < 3; ++i) {
        platform.clock.advance(0.5);
        tempo.tap();
    }
    EXPECT_EQ(tempo.bpmText(), "120");

    // Nine taps: only the last eight count.
    platform.clock.advance(3);
    // This tap and the eight in the loop make nine, with intervals of 0.1 s and then seven of 0.25
    // s. The last eight taps span 1.75 s over seven intervals, which is 240; averaged over all
    // nine it would be 1.85 s over eight, about 259.5.
    tempo.tap();
    platform.clock.advance(0.1);
    for (int i = 0; i < 8; ++i) {
        tempo.tap();
        platform.clock.advance(0.25);
    }
    EXPECT_EQ(tempo.bpm(), 240);
    EXPECT_EQ(tempo.bpmText(), "240");
}

TEST(TempoPanelModelTest, TypingNudgingAndTheDelayTable) {
    FakePlatform platform;
    TempoPanelModel tempo;
    // A decimal comma is accepted, and the parsed value goes straight to the stored setting.
    tempo.setBpmText("128,5");
    EXPECT_EQ(Settings::musiciansBpm.value(), 128.5);
    // Above the limit of 400 the text and the tempo part ways: the field keeps what was typed, the
    // stored tempo does not move.
    tempo.setBpmText("401");
    EXPECT_EQ(tempo.bpm(), 128.5);
    EXPECT_EQ(tempo.bpmText(), "401") << "kept as typed";

    // A nudge lands on a whole number: from 120.4 one step up gives 121, not 121.4.
    Settings::musiciansBpm.set(120.4);
    tempo.nudge(1);
    EXPECT_EQ(tempo.bpm(), 121);
    // The tempo runs from 20 to 400, and a nudge at either end stays there.
    Settings::musiciansBpm.set(400);
    tempo.nudge(1);
    EXPECT_EQ(tempo.bpm(), 400);
    Settings::musiciansBpm.set(20);
    tempo.nudge(-1);
    EXPECT_EQ(tempo.bpm(), 20);

    // At 120 a quarter lasts 60000 / 120 = 500 ms; dotted it is 1.5 times that, 750 ms, and as a
    // triplet two thirds, 333 ms. One beat in 0.5 s is 2.00 Hz.
    Settings::musiciansBpm.set(120);
    const QVariantMap quarter = tempo.delays().at(2).toMap();
    EXPECT_EQ(quarter.value("name"), "1/4");
    EXPECT_EQ(quarter.value("straight"), "500 ms");
    EXPECT_EQ(quarter.value("dotted"), "750 ms");
    EXPECT_EQ(quarter.value("triplet"), "333 ms");
    EXPECT_EQ(tempo.frequencyText(), "2.00 Hz");
    tempo.copy("500 ms");
    ASSERT_NE(platform.pasteboard.current(), nullptr);
    EXPECT_EQ(platform.pasteboard.current()->text(), "500 ms");
}

// A workstation whose tempo and key the test sets directly. The replies come before the call
// returns, and an empty optional stands for a value that could not be read.
class Fields : public WorkstationControls {
public:
    void readTempo(QObject*, TempoReply done) override { done(tempo); }
    void incrementTempo() override {}
    void decrementTempo() override {}
    // Keeps the written tempo, so a later read returns it, and reports completion at once.
    void writeTempo(double bpm, QObject*, std::function<void()> done) override {
        tempo = bpm;
        done();
    }
    std::optional<QVariant> keySignature() override { return key; }
    // A QVariant, so that a test can hand over text such as "96,5" as well as a number.
    std::optional<QVariant> tempo;
    std::optional<QVariant> key;
};

TEST(WorkstationFieldsTest, PanelsTakeTempoAndKeyWhenShownOnlyFromTheArranger) {
    FakePlatform platform;
    auto fields = std::make_shared<Fields>();
    fields->tempo = QVariant(QString("96,5"));
    fields->key = QVariant(QString("G♭ minor"));
    platform.workspace.launch(kLmms);
    platform.workspace.activate(kLmms);
    LogicBridge::shared().start();
    LogicBridge::shared().setControls(fields);

    TempoPanelModel tempo;
    KeyPanelModel key;
    // The panels read the workstation in appear(), so each change below needs a new call before it
    // can show.
    tempo.appear();
    key.appear();
    EXPECT_EQ(tempo.bpm(), 120) << "the pattern workstation is in use";
    EXPECT_EQ(KeyPanelModel::root(), 0);
    EXPECT_FALSE(tempo.workstationTempo());

    platform.workspace.activate(kArdour);
    tempo.appear();
    key.appear();
    EXPECT_EQ(tempo.bpm(), 96.5);
    EXPECT_EQ(tempo.bpmText(), "96.5");
    EXPECT_EQ(tempo.fetchHint(), "Pobierz tempo sesji z Ardoura")
        << "the buttons name the workstation read";
    // Roots count semitones up from C = 0, so G♭ is 6. The flat sign and the word "minor" both
    // have to be understood in the text.
    EXPECT_EQ(KeyPanelModel::root(), 6);
    EXPECT_TRUE(key.minor());

    // Root 2 differs from the 6 read before, so a leftover of the earlier reading would be
    // noticed.
    fields->key.reset();
    key.chooseRoot(2);
    key.appear();
    EXPECT_EQ(KeyPanelModel::root(), 2) << "an unreadable key keeps the stored one";

    tempo.send();
    // The result arrives through the event loop, hence the wait of up to 5 s. sentOK() is invalid
    // while there is nothing to report, otherwise true or false; the fake clock then clears it
    // after 2 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tempo.sentOK().isValid(); }, 5000));
    EXPECT_TRUE(tempo.sentOK().toBool());
    platform.clock.advance(2);
    EXPECT_FALSE(tempo.sentOK().isValid());
}

// The workstation's tempo buttons stay within the tempo's column.
TEST(WorkstationFieldsTest, TheTempoButtonsFitTheirColumn) {
    FakePlatform platform;
    platform.workspace.launch(kArdour);
    platform.workspace.activate(kArdour);
    LogicBridge::shared().start();
    LogicBridge::shared().setControls(std::make_shared<Fields>());
    ViewHarness view("TempoPanel.qml", {520, 140});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    QQuickItem* fetch = view.find("fetch");
    QQuickItem* send = view.find("send");
    ASSERT_TRUE(fetch && send);
    ASSERT_TRUE(send->isVisible());
    // The button's x is relative to its parent, so its right edge is mapped to the root before it
    // is compared with the column's limit.
    EXPECT_LE(send->mapToItem(view.root(), QPointF(send->width(), 0)).x(), 190);
    EXPECT_GT(send->width(), 24) << "with room for the delay times the buttons keep their titles";
}
TEST(MusiciansEarBarTest, EarsAroundTheCutOutFollowTheWorkstation) {
    FakePlatform platform;
    platform.workspace.activate(kLmms);
    LogicBridge::shared().start();
    ViewHarness view("MusiciansEarBar.qml", {600, 40}, {{"cutout", 200}});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    // Two ears of 132 each and a middle of 220, which is the cut-out of 200 passed in plus 20.
    EXPECT_EQ(view.root()->implicitWidth(), 132 + 220 + 132);
    EXPECT_EQ(keysIn(view.find("leftEar")),
              QStringList({"key-fl.play", "key-fl.record", "key-fl.click", "key-fl.pianoroll"}));
    EXPECT_EQ(keysIn(view.find("rightEar")), QStringList({"key-fl.mixer", "key-fl.undo"}));
    // Nothing has been measured yet, so a dash stands in for the number.
    EXPECT_EQ(textOf(view, "lufs"), "– LUFS");
    EXPECT_EQ(view.find("key-fl.record")->property("symbolColor").value<QColor>(),
              QColor("#FF3B30"));
    EXPECT_EQ(view.find("key-fl.play")->property("symbolColor").value<QColor>(), QColor("white"));
    EXPECT_TRUE(LoudnessMeter::shared().listening());

    // The view stays open while the workstation changes, so its keys must be replaced in place.
    platform.workspace.activate(kArdour);
    EXPECT_EQ(keysIn(view.find("leftEar")),
              QStringList({"key-lp.play", "key-lp.record", "key-lp.cycle", "key-lp.click"}));
    click(view.find("key-lp.play"));
    // The events are counted only after the pending strokes are out; the one click then accounts
    // for two events.
    KeyStrokes::shared().waitForStrokes();
    EXPECT_EQ(platform.keys.events.size(), 2);

    ExportWatcher::Export bounce = exportOf("/m/take.wav", platform.clock.now());
    // A fresh bounce takes the place of the live loudness, and its label shows -9.04 rounded to
    // -9.0.
    bounce.lufs = -9.04;
    ExportWatcher::shared().remember(bounce);
    EXPECT_TRUE(view.find("bounce")->isVisible());
    EXPECT_FALSE(view.find("lufs")->isVisible());
    EXPECT_EQ(textOf(view, "bounceLabel"), "-9.0");
}

TEST(MusiciansMiniBarTest, QuickCommandsThenTheBounceOrTheLoudness) {
    FakePlatform platform;
    platform.workspace.activate(kLmms);
    LogicBridge::shared().start();
    ViewHarness view("MusiciansMiniBar.qml", {600, 40});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    // The whole bar is searched here, not one ear, so the list also proves that no further key is
    // shown.
    EXPECT_EQ(keysIn(view.root()), QStringList({"key-fl.play", "key-fl.record", "key-fl.click",
                                                "key-fl.mixer", "key-fl.undo"}));
    EXPECT_TRUE(view.find("miniLoudness")->isVisible());
    EXPECT_FALSE(view.find("compactCard")->isVisible());

    platform.workspace.activate(kArdour);
    EXPECT_EQ(keysIn(view.root()), QStringList({"key-lp.play", "key-lp.record", "key-lp.cycle",
                                                "key-lp.split", "key-lp.undo"}));
    ExportWatcher::shared().remember(exportOf("/m/take.wav", platform.clock.now()));
    EXPECT_TRUE(view.find("compactCard")->isVisible());
    EXPECT_FALSE(view.find("miniLoudness")->isVisible());
    // Exactly 15 s is the first moment at which the bounce is too old. Nothing else is touched, so
    // the passing of time alone must bring the loudness back.
    platform.clock.advance(15);
    EXPECT_TRUE(view.find("miniLoudness")->isVisible());
}

TEST(LogicPadTest, StoredPageIsBroughtWithinThePagesAndFollowsTheWorkstation) {
    FakePlatform platform;
    // A chip's name carries its index and whether it is selected. The stored -3 is shown as page
    // 0, and 7 further down as page 2, the last one.
    Settings::musiciansPadPage.set(-3);
    ViewHarness view("LogicPad.qml", {262, 140});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    EXPECT_EQ(view.countShown("lppage-0-true"), 1);
    EXPECT_EQ(view.find("runningDot")->property("color").value<QColor>(), QColor("grey"));

    Settings::musiciansPadPage.set(7);
    EXPECT_EQ(view.countShown("lppage-2-true"), 1);
    EXPECT_EQ(Settings::musiciansPadPage.value(), 7) << "kept until a chip is pressed";
    EXPECT_EQ(keysIn(view.find("grid")).last(), "key-lp.save");

    // Only the press writes a page within the range; until then the stored 7 stays as it was.
    click(view.find("lppage-1-false"));
    EXPECT_EQ(Settings::musiciansPadPage.value(), 1);
    platform.workspace.activate(kLmms);
    // The view already exists when the bridge starts, and page 1 stays selected while its title
    // and keys change to those of LMMS.
    LogicBridge::shared().start();
    EXPECT_EQ(textOf(view, "pageTitle"), "Wzorce");
    EXPECT_EQ(keysIn(view.find("grid")).front(), "key-fl.undo");
    // LMMS has no key for a new pattern: shown, not pressable.
    EXPECT_FALSE(view.find("key-fl.newpattern")->isEnabled());
}

TEST(KeyPanelViewTest, ChipsRowsAndProgressions) {
    FakePlatform platform;
    ViewHarness view("KeyPanel.qml", {600, 120});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    EXPECT_EQ(view.countShown("key-C-true"), 1);
    EXPECT_EQ(view.countShown("key-dur-true"), 1);
    EXPECT_EQ(textOf(view, "progressions"), "Popularne: C – G – Am – F   ·   C – Am – F – G");

    // The name ends in the selected state, so "key-A-false" finds the chip only while it is not
    // chosen; after the click it is called "key-A-true".
    click(view.find("key-A-false"));
    click(view.find("key-moll-false"));
    // A lies nine semitones above C. The progressions follow both settings, so C major turns into
    // A minor.
    EXPECT_EQ(Settings::musiciansKey.value(), 9);
    EXPECT_TRUE(Settings::musiciansMinor.value());
    EXPECT_EQ(view.countShown("key-A-true"), 1);
    EXPECT_EQ(textOf(view, "progressions"), "Popularne: Am – F – C – G   ·   Am – Dm – Em – Am");
}

TEST(MusiciansViewTest, ToolBarChoosesThePanelAndAnUnknownToolShowsLoudness) {
    FakePlatform platform;
    Settings::musiciansTool.set("nonsense");
    ViewHarness view("MusiciansView.qml", {720, 150});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    for (const char* tool : {"loudness", "tempo", "key", "tuner", "time"})
        ASSERT_NE(view.find(QString("tool-") + tool), nullptr) << tool;
    // A highlighted chip would differ in color from the others, so equal colors show that the
    // unknown tool selects none.
    EXPECT_EQ(view.find("tool-loudness")->property("color"),
              view.find("tool-tempo")->property("color"))
        << "no chip is highlighted";
    EXPECT_TRUE(view.find("fullTab")->isVisible());
    EXPECT_FALSE(view.find("miniBar")->property("item").value<QObject*>());

    // Each pair names a tool and an item to be found in its panel. The tuner comes first, so that
    // moving on to the tempo must stop the microphone, which the two checks after the loop rely
    // on.
    const char* panels[][2] = {{"tuner", "meter"}, {"tempo", "delays"}, {"key", "keyRow"}};
    for (const auto& [tool, item] : panels) {
        Settings::musiciansTool.set(tool);
        EXPECT_EQ(view.countShown(item), 1) << tool;
    }
    EXPECT_EQ(platform.microphone.starts, 1) << "the tuner listened while shown";
    EXPECT_FALSE(platform.microphone.running()) << "and stopped when it left";
}

// The musicians' open tab at its real size, with Ardour in front.
struct OpenMusiciansTab {
    // Members are destroyed in reverse order: the view goes first, then the state it points to,
    // and the platform last. Keep this order when adding members.
    FakePlatform platform;
    NotchState state{NotchState::Geometry{QSizeF(120, 7), false}};
    std::unique_ptr<ViewHarness> view;

    OpenMusiciansTab() {
        platform.workspace.activate(kArdour);
        LogicBridge::shared().start();
        state.setTab(NotchTab::Tab::Musicians);
        // Built last, so the view finds the workstation and the chosen tab already in place when
        // it loads.
        view =
            std::make_unique<ViewHarness>("MusiciansView.qml", kCompanionTab,
                                          QVariantMap{{"notchState", QVariant::fromValue(&state)}});
    }
};

TEST(MusiciansViewTest, TheBounceCardAndTheDelayTableFitTheOpenTab) {
    OpenMusiciansTab tab;
    FakePlatform& platform = tab.platform;
    ViewHarness& view = *tab.view;
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    const QRectF panel(QPointF(0, 0), kCompanionTab);

    ExportWatcher::shared().remember(exportOf("/m/Mix.wav", platform.clock.now()));
    QQuickItem* card = view.find("exportCard");
    ASSERT_TRUE(card->isVisible());
    // The card has only just appeared, so it is laid out before its rectangle is read.
    layOut(card);
    EXPECT_TRUE(panel.contains(sceneRect(card))) << "the card is drawn outside the notch";
    EXPECT_TRUE(panel.contains(sceneRect(view.find("reveal"))));
    expectTextsWholeAndApart(view.find("toolBar"), panel, "tool bar");

    Settings::musiciansTool.set("tempo");
    // The tempos change the length of the texts: a quarter takes 2000 ms at 30, 500 ms at 120 and
    // 200 ms at 300.
    for (int bpm : {30, 120, 300}) {
        Settings::musiciansBpm.set(bpm);
        QQuickItem* delays = view.find("delays");
        ASSERT_NE(delays, nullptr);
        layOut(delays);
        EXPECT_TRUE(panel.contains(sceneRect(delays))) << bpm;
        expectTextsWholeAndApart(delays, panel, "delay table");
    }

    // The clock has not moved since the export was remembered, so this second view shows the same
    // bounce as still fresh.
    ViewHarness mini("MusiciansMiniBar.qml", kCompanionMiniBar);
    ASSERT_TRUE(mini.errors().isEmpty()) << mini.errors().toStdString();
    const QRectF bar(QPointF(0, 0), kCompanionMiniBar);
    layOut(mini.root());
    for (const char* item : {"compactCard", "expandHint"})
        EXPECT_TRUE(bar.contains(sceneRect(mini.find(item)))) << item;
    EXPECT_LE(sceneRect(mini.find("compactCard")).right(),
              sceneRect(mini.find("expandHint")).left());
}

// A bounce with a long name, on the full card of the tool bar and the compact
// one of the mini bar at their real sizes: the figures are read whole, the
// compact card keeping the loudness where it has no room for all of them,
// and a long name gives way in its middle.
TEST(MusiciansViewTest, TheBounceCardsFitTheirFiguresWholeBesideTheName) {
    OpenMusiciansTab tab;
    FakePlatform& platform = tab.platform;
    ViewHarness& view = *tab.view;
    ViewHarness mini("MusiciansMiniBar.qml", kCompanionMiniBar);
    // A long name gives way; a short one has room to spare and shows whole.
    for (const auto& [path, longName] :
         {std::pair<QString, bool>{"/m/Piosenka na wigilię – wersja ostateczna (master 3).wav",
                                   true},
          std::pair<QString, bool>{"/m/Mix.WAV", false}}) {
        SCOPED_TRACE(path.toStdString());
        // The clock stands still, so both bounces finish at the same moment; the second has to
        // replace the first because it is remembered later.
        ExportWatcher::Export bounce = exportOf(path, platform.clock.now());
        // These figures read 3:12, -12.2 LUFS and TP -0.4 after rounding.
        bounce.duration = 192;
        bounce.lufs = -12.24;
        bounce.truePeak = -0.43;
        ExportWatcher::shared().remember(bounce);
        // Holds the view by reference, which is fine because both views outlive the loop.
        struct Case {
            const ViewHarness& view;
            const char* card;
            QRectF bounds;
            QStringList figures;  // what may show after the name
        };
        // With the long name the full card must keep all the figures, as the name can shrink. With
        // the short one it may drop the duration to show the name whole. The compact card may go
        // down to the loudness alone.
        const Case cases[] = {
            {view, "exportCard", QRectF(QPointF(0, 0), kCompanionTab),
             longName ? QStringList{"3:12 · -12.2 LUFS · TP -0.4"}
                      : QStringList{"3:12 · -12.2 LUFS · TP -0.4", "-12.2 LUFS · TP -0.4"}},
            {mini,
             "compactCard",
             QRectF(QPointF(0, 0), kCompanionMiniBar),
             {"3:12 · -12.2 LUFS · TP -0.4", "-12.2 LUFS · TP -0.4", "-12.2 LUFS"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.card);
            QQuickItem* card = c.view.find(c.card);
            ASSERT_TRUE(card && card->isVisible());
            layOut(card);
            const QList<QQuickItem*> names = c.view.findAll("detailName", card);
            const QList<QQuickItem*> figures = c.view.findAll("detailFigures", card);
            ASSERT_EQ(names.size(), 1);
            ASSERT_EQ(figures.size(), 1);
            QQuickItem* name = names.front();
            QQuickItem* shown = figures.front();
            const QString text = shown->property("text").toString();
            // The figures begin with a separator of three characters while the name is visible,
            // and it is cut off before the comparison. Without a name there must be no separator,
            // which the next check covers in both directions.
            const QString figuresText = name->isVisible() ? text.sliced(3) : text;
            EXPECT_TRUE(text.startsWith(" · ") == name->isVisible()) << text.toStdString();
            EXPECT_TRUE(c.figures.contains(figuresText)) << text.toStdString();
            EXPECT_FALSE(shown->property("truncated").toBool()) << text.toStdString();
            // The text could also run past its item without being elided, so the width is checked
            // as well, with half a pixel for rounding.
            EXPECT_LE(shown->property("contentWidth").toReal(), shown->width() + 0.5)
                << text.toStdString();
            if (name->isVisible() && longName) {
                EXPECT_TRUE(name->property("truncated").toBool());
                EXPECT_GE(name->width(), 24) << "a name of a few letters leaves";
            }
            // The full card has room for the short name beside the loudness.
            if (!longName && c.card == std::string("exportCard")) {
                EXPECT_TRUE(name->isVisible());
                EXPECT_FALSE(name->property("truncated").toBool());
            }
            // A hidden name takes no room on the card, so its rectangle is not checked.
            for (QQuickItem* item : {name, shown}) {
                if (!item->isVisible()) continue;
                const std::string what = item->property("text").toString().toStdString();
                EXPECT_TRUE(c.bounds.contains(sceneRect(item))) << what;
                // Tighter than the bounds above: a text could leave its card and still lie within
                // the view.
                EXPECT_LE(sceneRect(item).right(), sceneRect(card).right() + 0.5) << what;
            }
        }
    }
    EXPECT_LE(sceneRect(mini.find("compactCard")).right(),
              sceneRect(mini.find("expandHint")).left());
}

// The choices run from the fullest to the shortest: first the duration is dropped, then the true
// peak, and the loudness is left at the end.
TEST(FreshAudioExportTest, TheFiguresGiveWayFromTheDurationAndKeepTheLoudnessLast) {
    FakePlatform platform;
    ExportWatcher::Export bounce = exportOf("/m/Mix.wav", platform.clock.now());
    // With nothing measured there is no choice at all, not one empty text.
    EXPECT_EQ(FreshAudioExport::figureChoices(bounce), QStringList());
    bounce.duration = 65;
    EXPECT_EQ(FreshAudioExport::figureChoices(bounce), QStringList({"1:05"}));
    bounce.lufs = -13.96;
    bounce.truePeak = -0.4;
    EXPECT_EQ(FreshAudioExport::figureChoices(bounce),
              QStringList({"1:05 · -14.0 LUFS · TP -0.4", "-14.0 LUFS · TP -0.4", "-14.0 LUFS"}));
    // Without a duration and with a peak too low to show, the three choices shrink to one, with no
    // repeats.
    bounce.duration.reset();
    bounce.truePeak = -80;
    EXPECT_EQ(FreshAudioExport::figureChoices(bounce), QStringList({"-14.0 LUFS"}));
}

TEST(MusiciansViewTest, TheLoudnessToolOffersTheMusiciansTargets) {
    FakePlatform platform;
    ViewHarness view("MusiciansView.qml", {720, 150});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    QStringList chips;
    for (const char* value : {"-14", "-16", "-9"}) {
        // The sign belongs to the name: "target" and "-14" make "target-14".
        QQuickItem* chip = view.find(QString("target") + value);
        ASSERT_NE(chip, nullptr) << value;
        chips << chip->property("modelData").toMap().value("label").toString();
    }
    EXPECT_EQ(chips, QStringList({"Spotify", "Apple Music", "Klub"}));
    EXPECT_EQ(view.find("target-23"), nullptr) << "not the editors' TV target";
    EXPECT_EQ(textOf(view, "note"), "Spotify i YouTube: −14 · Apple Music: −16 · klub/DJ: ok. −9");
    EXPECT_TRUE(view.find("target-14")->property("modelData").toMap().value("selected").toBool());

    click(view.find("target-9"));
    // stored() tells a value that was set from a mere default, so the next check can show that the
    // editors' target was never written.
    EXPECT_EQ(Settings::musiciansLufsTarget.stored(), -9);
    EXPECT_FALSE(Settings::editorsLufsTarget.stored());
    EXPECT_TRUE(view.find("target-9")->property("modelData").toMap().value("selected").toBool());
}

TEST(TunerPanelViewTest, ShowsTheNoteAndTheListeningHint) {
    FakePlatform platform;
    ViewHarness view("TunerPanel.qml", {500, 80});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    // Loading the panel is enough to start the microphone. No sound is played, so the note stays a
    // dash and the needle hidden.
    EXPECT_TRUE(platform.microphone.running());
    EXPECT_EQ(textOf(view, "note"), "–");
    EXPECT_FALSE(view.find("needle")->isVisible());
    EXPECT_EQ(textOf(view, "status"), "Zagraj jedną nutę – stroik słucha mikrofonu");
}

}  // namespace
