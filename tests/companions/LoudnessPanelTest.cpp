/*
 * Checks the loudness panel both through its model alone and through the QML view, whose items are
 * looked up by name. The shared meter listens while a panel is on screen or a model is set active,
 * so sound is played after that and shows once the fake clock has passed a tick. A chosen target
 * takes another path: it goes into the settings of its tab and changes the verdict at once,
 * without a tick.
 */
#include <gtest/gtest.h>

#include <QMetaObject>
#include <cmath>
#include <numbers>

#include "companions/common/LoudnessMeter.h"
#include "companions/editors/LoudnessPanelModel.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/ViewHarness.h"

namespace {

// An absent item yields a text that no expectation matches, so the test fails with a readable
// message instead of following a null pointer.
QString textOf(const ViewHarness& view, const char* name) {
    QQuickItem* item = view.find(name);
    return item ? item->property("text").toString() : QString("<missing>");
}

// The value line of a figure (its title first, then its value).
QString valueOf(const ViewHarness& view, const char* name) {
    // Relies on the order of the children in QML: an item put before the value would shift it away
    // from index 1.
    QQuickItem* figure = view.find(name);
    if (!figure || figure->childItems().size() < 2) return "<missing>";
    return figure->childItems()[1]->property("text").toString();
}

std::vector<float> tone(double seconds, double dbfs) {
    std::vector<float> out;
    // For -23 dBFS this is about 0.071; one second at that level gives the -23.0 expected on the
    // panel.
    const double amplitude = std::pow(10, dbfs / 20);
    for (long f = 0; f < std::lround(seconds * 48000); ++f) {
        const auto x = float(amplitude * std::sin(2 * std::numbers::pi * 1000 * double(f) / 48000));
        out.insert(out.end(), {x, x});
    }
    return out;
}

}  // namespace

TEST(LoudnessPanel, VerdictJudgesTheIntegratedValueOnceThereIsOne) {
    const QString prompt = QString::fromUtf8("Odtwórz materiał, żeby zmierzyć");
    struct Case {
        std::optional<double> integrated;
        double shortTerm;
        const char* expected;
    } cases[] = {
        {std::nullopt, -70, "Odtwórz materiał, żeby zmierzyć"},
        {std::nullopt, -69.9, "Odtwórz materiał, żeby zmierzyć"},
        {std::nullopt, -15.2, "Za cicho o 1.2 LU"},
        {std::nullopt, -12.9, "Za głośno o 1.1 LU"},
        {std::nullopt, -15, "W celu"},
        {std::nullopt, -13, "W celu"},
        {-14.3, -20, "W celu"},
    };
    // The integrated value decides when there is one: -14.3 is on target although the short-term
    // -20 is 6 LU too quiet. Without it the short-term value stands in, and readings at or next to
    // the floor give the prompt. Up to 1 LU either way is on target, both ends included: -15
    // passes, -15.2 is 1.2 too quiet.
    for (const Case& c : cases)
        EXPECT_EQ(LoudnessPanelModel::statusText(c.integrated, c.shortTerm, -14),
                  QString::fromUtf8(c.expected))
            << c.shortTerm;
    // The scale is linear from -40 to 0, 0.025 per LU: (-14 + 40) / 40 = 0.65. Values beyond
    // either end are held at 0 or 1.
    EXPECT_DOUBLE_EQ(LoudnessPanelModel::fractionOf(-14), 0.65);
    EXPECT_DOUBLE_EQ(LoudnessPanelModel::fractionOf(-23), 0.425);
    EXPECT_EQ(LoudnessPanelModel::fractionOf(-40), 0);
    EXPECT_EQ(LoudnessPanelModel::fractionOf(3), 1);
}

TEST(LoudnessPanel, ShowsDashesAndThePromptWithNothingPlaying) {
    FakePlatform platform;
    ViewHarness view("LoudnessPanel.qml", {480, 120}, {{"tab", "editors"}});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    EXPECT_TRUE(LoudnessMeter::shared().listening()) << "a panel on screen is a user";
    platform.clock.advance(LoudnessMeter::kTickInterval);

    EXPECT_EQ(textOf(view, "shortTerm"), QString::fromUtf8("–"));
    EXPECT_EQ(valueOf(view, "momentary"), QString::fromUtf8("–"));
    // The peak shows its floor as a number, while the other figures show a dash.
    EXPECT_EQ(valueOf(view, "peak"), "-70.0 dB");
    EXPECT_EQ(valueOf(view, "truePeak"), QString::fromUtf8("–"));
    EXPECT_EQ(textOf(view, "integrated"), QString::fromUtf8("–"));
    EXPECT_EQ(textOf(view, "status"), QString::fromUtf8("Odtwórz materiał, żeby zmierzyć"));
    EXPECT_EQ(view.find("level")->width(), 0);
    // With no target stored the mark stands for -14, at 0.65 of a bar 190 wide, less one pixel:
    // 122.5.
    EXPECT_DOUBLE_EQ(view.find("targetMark")->x(), 190 * 0.65 - 1);
    EXPECT_TRUE(view.find("target-14")) << "the editors' presets";
    EXPECT_TRUE(view.find("target-23"));
}

TEST(LoudnessPanel, ShowsTheMeterAgainstItsTargetAndRestarts) {
    FakePlatform platform;
    ViewHarness view("LoudnessPanel.qml", {480, 120}, {{"tab", "editors"}});
    platform.outputMonitor.play(tone(1, -23));
    platform.clock.advance(LoudnessMeter::kTickInterval);
    EXPECT_EQ(textOf(view, "shortTerm"), "-23.0");
    EXPECT_EQ(textOf(view, "integrated"), "-23.0");
    // -23 against the target of -14 is 9 LU too quiet.
    EXPECT_EQ(textOf(view, "status"), "Za cicho o 9.0 LU");

    // Emits the button's signal by name, so the QML handler runs without a mouse event.
    QMetaObject::invokeMethod(view.find("target-23"), "clicked");
    EXPECT_EQ(Settings::editorsLufsTarget.stored(), -23);
    EXPECT_EQ(textOf(view, "status"), "W celu");

    QMetaObject::invokeMethod(view.find("restart"), "clicked");
    platform.clock.advance(LoudnessMeter::kTickInterval);
    EXPECT_EQ(textOf(view, "integrated"), QString::fromUtf8("–"));
}

TEST(LoudnessPanel, TabsKeepTheirOwnTargetsAndAnUnknownTargetSelectsNoChip) {
    FakePlatform platform;
    LoudnessPanelModel musicians;
    musicians.setTab("musicians");
    // Has to stop the test on failure, since the next line reads index 2.
    ASSERT_EQ(musicians.targets().size(), 3);
    EXPECT_EQ(musicians.targets()[2].toMap()["label"], "Klub");
    musicians.chooseTarget(-9);
    EXPECT_EQ(Settings::musiciansLufsTarget.stored(), -9);
    EXPECT_FALSE(Settings::editorsLufsTarget.stored()) << "the editors' target is untouched";

    LoudnessPanelModel editors;
    // This model was given no tab and uses the editors' target; with none stored, that is -14.
    EXPECT_EQ(editors.target(), -14);
    // Changed behind the model's back: it must read the setting anew, and -18 matches no preset,
    // so no chip may be selected.
    Settings::editorsLufsTarget.set(-18);
    for (const QVariant& chip : editors.targets()) EXPECT_FALSE(chip.toMap()["selected"].toBool());
    EXPECT_EQ(editors.target(), -18);
}

TEST(LoudnessPanel, TruePeakAboveMinusOneIsAWarning) {
    FakePlatform platform;
    LoudnessPanelModel panel;
    panel.setActive(true);
    std::vector<float> click(4800 * 2, 0.0f);
    // A lone sample of about 0.902, on the left channel only: -0.9 dB is just over the limit of
    // -1, and one loud channel is enough for the warning.
    click[0] = float(std::pow(10, -0.9 / 20));
    platform.outputMonitor.play(click);
    platform.clock.advance(LoudnessMeter::kTickInterval);
    EXPECT_TRUE(panel.truePeakOver());
    EXPECT_EQ(panel.truePeakText(), "-0.9 dBTP");
    panel.setActive(false);
    EXPECT_FALSE(LoudnessMeter::shared().listening());
}
