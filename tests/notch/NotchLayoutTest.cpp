/*
 * Checks the arithmetic of NotchLayout on plain values: which source decides the collapsed mode,
 * how large the collapsed cards and the open content are, and how the open notch shrinks to fit a
 * small screen. Each test fills an inputs record, pairs it with a geometry and compares the result
 * with a sum written out by hand. The mode test walks one shared priority list, so the order of
 * that list is itself part of the expectation.
 */
#include <gtest/gtest.h>

#include "notch/NotchLayout.h"
#include "platform/Screens.h"
#include "support/QtPrinters.h"

namespace {

using Mode = NotchState::CollapsedMode;
using Tab = NotchTab::Tab;
using Inputs = NotchLayout::CollapsedInputs;

NotchState::Geometry notch185() {
    return {{185, 32}, true, false, 0, false, 32};
}
// The same inputs give another sum here than on notch185(): the translation card below is 46 + 30
// = 76 high, against 32 + 40 + 30 = 102.
NotchState::Geometry plain() {
    return {{120, 7}, false, false, 0, false, 24};
}

// Each source alone, listed from the highest priority down.
const std::vector<std::pair<Mode, void (*)(Inputs&)>>& sources() {
    // Each entry must outrank those after it, so a new mode has to be inserted at its own
    // priority. Each function touches only its own source, which lets the test stack several on
    // one record.
    static const std::vector<std::pair<Mode, void (*)(Inputs&)>> list{
        {Mode::Activity,
         [](Inputs& in) { in.activity = Activity("bolt.fill", "", "", Qt::green); }},
        {Mode::Translation, [](Inputs& in) { in.translationVisible = true; }},
        {Mode::Transfer, [](Inputs& in) { in.transferRows = 1; }},
        {Mode::Reminder, [](Inputs& in) { in.reminder = true; }},
        {Mode::Radio, [](Inputs& in) { in.radioActive = true; }},
        {Mode::Music, [](Inputs& in) { in.musicPlaying = true; }},
        {Mode::Privacy, [](Inputs& in) { in.privacyIndicator = true; }},
        {Mode::Holiday, [](Inputs& in) { in.holiday = true; }},
    };
    return list;
}

TEST(NotchLayoutTest, CollapsedModeIsTheHighestSourcePresent) {
    EXPECT_EQ(NotchLayout::collapsedMode({}), Mode::Idle);
    // A ticker text or a pet alone never leaves the idle mode.
    Inputs idle;
    idle.idleTickerText = idle.petInNotch = true;
    EXPECT_EQ(NotchLayout::collapsedMode(idle), Mode::Idle);
    const auto& list = sources();
    for (size_t i = 0; i < list.size(); ++i) {
        Inputs alone;
        list[i].second(alone);
        EXPECT_EQ(NotchLayout::collapsedMode(alone), list[i].first) << i;
        // With every lower source present as well, this one still wins.
        Inputs all = alone;
        // For Transfer, at i = 2, this adds Reminder, Radio, Music, Privacy and Holiday. The last
        // entry adds nothing, so its second check repeats the first.
        for (size_t j = i + 1; j < list.size(); ++j) list[j].second(all);
        EXPECT_EQ(NotchLayout::collapsedMode(all), list[i].first) << i;
    }
}

TEST(NotchLayoutTest, CardsTakeTheirRecordsValues) {
    Inputs in;
    in.translationCardHeight = 30;
    // The row count is capped: 9 rows come in but the expected height counts 7, giving 32 + 14 +
    // 20 * 7 = 186.
    in.transferRows = 9;
    EXPECT_EQ(NotchLayout::collapsedSize(notch185(), Mode::Translation, in),
              QSizeF(460, 32 + 40 + 30));
    EXPECT_EQ(NotchLayout::collapsedSize(plain(), Mode::Translation, in), QSizeF(460, 46 + 30));
    EXPECT_EQ(NotchLayout::collapsedSize(notch185(), Mode::Transfer, in),
              QSizeF(380, 32 + 14 + 20 * 7));
    Activity listening("mic.fill", "", "", Qt::white);
    listening.listening = HeadphoneModel::airpodsPro;
    in.activity = listening;
    EXPECT_EQ(NotchLayout::collapsedSize(notch185(), Mode::Activity, in), QSizeF(185 + 280, 32));
}

TEST(NotchLayoutTest, OpenContentByMode) {
    NotchLayout::OpenInputs in;
    in.tabContent = {560, 140};
    in.earWidth = 108;
    in.dropChooserWidth = 644;
    in.tabStripWidth = 420;
    struct Case {
        Tab tab;
        bool editorsMini, fileDrag, radioCard;
        NotchState::Geometry geometry;
        QSizeF content;
    };
    // A file drag wins over the mini option and takes the width of the drop chooser, 644. The mini
    // width is 185 + 2 * 150 - 24 = 461, and a radio card adds 16 to its height. On plain() the
    // mini option has no effect, and the radio card is as wide as the tab strip, 420.
    for (const Case& c : {
             Case{Tab::Prompter, false, false, false, notch185(), {560, 140}},
             // The mini option counts only on a companion tab.
             Case{Tab::Prompter, true, false, false, notch185(), {560, 140}},
             Case{Tab::Editors, true, false, false, notch185(), {185 + 2 * 150 - 24, 0}},
             Case{Tab::Editors, true, false, true, notch185(), {185 + 2 * 150 - 24, 16}},
             Case{Tab::Editors, true, false, true, plain(), {420, 40}},
             Case{Tab::Editors, true, true, false, notch185(), {644, 210}},
             Case{Tab::Prompter, false, true, false, plain(), {644, 210}},
         }) {
        in.tab = c.tab;
        in.editorsMini = c.editorsMini;
        in.fileDrag = c.fileDrag;
        in.radioCard = c.radioCard;
        EXPECT_EQ(NotchLayout::contentSize(c.geometry, in), c.content)
            << NotchTab::rawValue(c.tab).toStdString() << c.editorsMini << c.fileDrag;
    }
}

// The open notch keeps its sizes on a screen that holds them and stays on
// a smaller one, a margin inside its edges.
TEST(NotchLayoutTest, TheOpenNotchFitsItsScreen) {
    NotchLayout::OpenInputs in;
    in.tab = Tab::Radio;
    in.tabContent = {924, 172};
    in.tabStripWidth = 480;
    struct Case {
        double width;
        double open;
    };
    // The wanted width is 924 + 24 = 948. It fits in 1024, while 800 and 640 leave 16 less than
    // the screen: 784 and 624. The height stays at 206 throughout.
    for (const Case& c : {Case{1920, 948}, Case{1024, 948}, Case{800, 784}, Case{640, 624}}) {
        ScreenInfo screen;
        screen.frame = QRectF(0, 0, c.width, c.width * 3 / 4);
        screen.visibleFrame = screen.frame;
        const NotchState::Geometry g = NotchLayout::geometryFor(screen, "auto");
        EXPECT_EQ(NotchLayout::expandedSize(g, in), QSizeF(c.open, 172 + 32 + 2)) << c.width;
    }
}

}  // namespace
