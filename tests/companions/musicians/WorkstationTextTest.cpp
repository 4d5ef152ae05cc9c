/*
 * Pins how text shown by music workstations becomes values: project names from window titles,
 * tempos, and key signatures as a pitch class with a minor flag. It also checks the bytes of the
 * OSC messages sent to Ardour. Each test calls static functions on fixed input, so they share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include "companions/musicians/ArdourOsc.h"
#include "companions/musicians/WorkstationText.h"
#include "support/QtPrinters.h"

namespace {

using Key = WorkstationText::Key;

TEST(WorkstationTextTest, ProjectNamesFromWindowTitles) {
    struct Case {
        std::optional<QString> (*read)(const QString&);
        const char* title;
        // An absent name and an empty one differ: " - Tracks" gives "", while " - FL Studio" gives
        // nullopt.
        std::optional<QString> name;
    };
    const Case cases[] = {
        {WorkstationText::arrangerProject, "A - B - Tracks", "A - B"},
        {WorkstationText::arrangerProject, "Untitled", std::nullopt},
        {WorkstationText::arrangerProject, " - Tracks", ""},
        {WorkstationText::ardourProject, "*Song - Ardour", "Song"},
        {WorkstationText::ardourProject, "Song - Ardour", "Song"},
        {WorkstationText::ardourProject, "Ardour", std::nullopt},
        {WorkstationText::flProject, "Song.FLP - FL Studio 2024", "Song"},
        {WorkstationText::flProject, "  Beat one  - FL Studio 21", "Beat one"},
        {WorkstationText::flProject, " - FL Studio", std::nullopt},
        {WorkstationText::flProject, "FL Studio 2024", std::nullopt},
        {WorkstationText::lmmsProject, "groove.mmpz - LMMS 1.2.2", "groove"},
        {WorkstationText::lmmsProject, "LMMS 1.2.2", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(c.title), c.name) << c.title;
}

TEST(WorkstationTextTest, TempoFieldValuesAndTargets) {
    EXPECT_EQ(WorkstationText::tempo(120.0), 120.0);
    EXPECT_EQ(WorkstationText::tempo(98), 98.0);
    EXPECT_EQ(WorkstationText::tempo(QString("120,5")), 120.5);
    EXPECT_EQ(WorkstationText::tempo(QString("96.25")), 96.25);
    EXPECT_FALSE(WorkstationText::tempo(QString("fast")));
    EXPECT_FALSE(WorkstationText::tempo(QVariant()));
    struct Case {
        double bpm;
        int target;
    };
    // Halves round up (119.5 gives 120) and the result is held within 5 to 990. NaN needs its own
    // case because comparisons with it are false, so a plain clamp would let it through.
    for (const Case& c : {Case{119.5, 120}, Case{-0.5, 5}, Case{1200, 990}, Case{2, 5},
                          Case{120.49, 120}, Case{std::nan(""), 5}})
        EXPECT_EQ(WorkstationText::tempoTarget(c.bpm), c.target) << c.bpm;
}

TEST(WorkstationTextTest, KeySignatures) {
    struct Case {
        const char* text;
        std::optional<Key> key;
    };
    // The number counts semitones above C, so F♯ and G♭ both give 6. A bare "C" is major.
    const Case cases[] = {
        {"F♯ minor", Key{6, true}},      {"E♭ major", Key{3, false}}, {"G♭ Minor", Key{6, true}},
        {"  Bb  major", Key{10, false}}, {"C", Key{0, false}},        {"E♯ major", std::nullopt},
        {"C♭ major", std::nullopt},      {"H minor", std::nullopt},   {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(WorkstationText::key(c.text), c.key) << c.text;
}

TEST(ArdourOscTest, MessagesArePaddedAddressAndEmptyTypeTag) {
    const QByteArray message = ArdourOsc::message("/toggle_roll");
    // OSC strings end in a NUL and are padded to a multiple of four: 12 characters take 16 bytes,
    // and the tag adds 4. The explicit length keeps the NULs in the literal.
    EXPECT_EQ(message, QByteArray("/toggle_roll\0\0\0\0,\0\0\0", 20));
    EXPECT_EQ(ArdourOsc::message("/ffwd"), QByteArray("/ffwd\0\0\0,\0\0\0", 12));
    EXPECT_EQ(ArdourOsc::addressOf("lp.save"), "/save_state");
    EXPECT_FALSE(ArdourOsc::addressOf("lp.split"));
}

}  // namespace
