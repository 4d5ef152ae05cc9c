/*
 * Checks the sums and texts behind the musicians' panels, with no fake platform since everything
 * here is a plain function of its arguments. Generated sine waves go through the pitch detector,
 * and the frequency it finds goes on to the tuner for a note, an octave and cents. The remaining
 * tests cover smoothing and level, tempo and delay texts, and the spelling of scales, chords and
 * progressions.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <vector>

#include "companions/musicians/KeyScale.h"
#include "companions/musicians/PitchDetector.h"
#include "companions/musicians/TempoPanelModel.h"
#include "companions/musicians/Tuner.h"
#include "support/QtPrinters.h"

namespace {

// The defaults give 4096 frames at 48 kHz, about 85 ms of sound at half of full scale.
std::vector<float> sine(double frequency, int frames = 4096, double rate = 48000,
                        float amplitude = 0.5f) {
    std::vector<float> samples(size_t(frames), 0.0f);
    for (int i = 0; i < frames; ++i)
        samples[size_t(i)] = amplitude * float(std::sin(2 * M_PI * frequency * i / rate));
    return samples;
}

struct PitchCase {
    double frequency;
    double rate;
    const char* note;
    int octave;
};

TEST(PitchDetectorTest, FindsNotesAcrossTheRangeAtBothCommonRates) {
    const PitchCase cases[] = {
        {440, 48000, "A", 4},    {261.63, 48000, "C", 4}, {82.41, 48000, "E", 2},
        {329.63, 44100, "E", 4}, {987.77, 48000, "B", 5}, {55, 44100, "A", 1},
    };
    for (const PitchCase& c : cases) {
        const auto samples = sine(c.frequency, 4096, c.rate);
        const auto found = PitchDetector::detect(samples.data(), int(samples.size()), c.rate);
        ASSERT_TRUE(found) << c.frequency;
        // The tolerance of 0.2 percent is about 3.5 cents, so the check for less than 2 cents
        // below is the stricter one.
        EXPECT_NEAR(*found, c.frequency, c.frequency * 0.002) << c.frequency;
        const Tuner::Note note = Tuner::noteFor(*found);
        EXPECT_EQ(note.name, c.note) << c.frequency;
        EXPECT_EQ(note.octave, c.octave) << c.frequency;
        EXPECT_LT(std::abs(note.cents), 2) << c.frequency;
    }
}

TEST(PitchDetectorTest, SilenceShortBlocksAndNoiseFloorGiveNoPitch) {
    const std::vector<float> silence(4096, 0.0f);
    EXPECT_FALSE(PitchDetector::detect(silence.data(), 4096, 48000));
    // Below the gate: a root mean square of about 0.0014.
    const auto whisper = sine(440, 4096, 48000, 0.002f);
    EXPECT_FALSE(PitchDetector::detect(whisper.data(), 4096, 48000));
    // Loud enough and at a pitch the detector finds in a full block; only the 1024 frames are too
    // few.
    const auto shortBlock = sine(440, 1024);
    EXPECT_FALSE(PitchDetector::detect(shortBlock.data(), 1024, 48000));
    const auto tooLow = sine(30);
    const auto low = PitchDetector::detect(tooLow.data(), 4096, 48000);
    // 30 Hz may be found as nothing or as some higher pitch, but never below the limit. The
    // message is built only on failure, when low holds a value, so reading it is allowed.
    EXPECT_TRUE(!low || *low >= PitchDetector::kLowest) << *low;
}

TEST(TunerNoteTest, NamesOctavesAndCentsFollowMidiNumbering) {
    struct Case {
        double frequency;
        const char* name;
        int octave;
    };
    // The octave number changes at C, not at A: MIDI 59 is still B3 and 60 is C4.
    const Case cases[] = {
        {261.6256, "C", 4},  // MIDI 60
        {246.9417, "B", 3},  // MIDI 59
        {277.1826, "C♯", 4}, {27.5, "A", 0}, {16.3516, "C", 0},
    };
    for (const Case& c : cases) {
        const Tuner::Note note = Tuner::noteFor(c.frequency);
        EXPECT_EQ(note.name, c.name) << c.frequency;
        EXPECT_EQ(note.octave, c.octave) << c.frequency;
    }
    // 1200 * log2(445 / 440) = 19.56 cents above A.
    EXPECT_NEAR(Tuner::noteFor(445).cents, 19.56, 0.01);
}

TEST(TunerNoteTest, SmoothingFollowsSmallChangesAndJumpsOnLargeOnes) {
    // A small change moves 0.4 of the way: 0.4 * 19.56 = 7.82, then 7.82 + 0.4 * 11.74 = 12.52.
    // The changes of 30.5 and 35 below are taken over whole.
    EXPECT_NEAR(Tuner::smoothedCents(0, 19.56), 7.82, 0.01);
    EXPECT_NEAR(Tuner::smoothedCents(7.82, 19.56), 12.52, 0.01);
    EXPECT_EQ(Tuner::smoothedCents(0, 30.5), 30.5);
    EXPECT_EQ(Tuner::smoothedCents(20, -15), -15);
    EXPECT_EQ(Tuner::levelFor(0), 0);
    EXPECT_EQ(Tuner::levelFor(0.001), 0);  // -60 dBFS
    // The level is linear in decibels from -60 to 0, so -30 dBFS, an amplitude of 0.0316, lies in
    // the middle. Values outside are clamped.
    EXPECT_NEAR(Tuner::levelFor(0.0316), 0.5, 0.001);
    EXPECT_EQ(Tuner::levelFor(1), 1);
    EXPECT_EQ(Tuner::levelFor(4), 1);
}

TEST(TempoTextsTest, TempoDelaysAndTypedTexts) {
    EXPECT_EQ(TempoPanelModel::tempoText(120), "120");
    EXPECT_EQ(TempoPanelModel::tempoText(127.7), "127.7");
    EXPECT_EQ(TempoPanelModel::tempoText(450), "450");
    struct Case {
        double beats;
        const char* text;
    };
    // At 120 BPM; printf rounds the exact half of 62.5 to even.
    const Case cases[] = {{4, "2000 ms"},          {1, "500 ms"},    {1.5, "750 ms"},
                          {2.0 / 3, "333 ms"},     {0.125, "62 ms"}, {0.125 * 1.5, "94 ms"},
                          {0.125 * 2 / 3, "42 ms"}};
    // At 120 BPM a beat lasts 500 ms, so 0.125 * 1.5 beats are 93.75 ms, shown as 94.
    for (const Case& c : cases) EXPECT_EQ(TempoPanelModel::delayText(120, c.beats), c.text);

    EXPECT_EQ(TempoPanelModel::typedTempo("128,5"), 128.5);
    EXPECT_EQ(TempoPanelModel::typedTempo("20"), 20);
    EXPECT_EQ(TempoPanelModel::typedTempo("400"), 400);
    // The range is 20 to 400 with both ends allowed. "12O" ends in a letter, and nan and inf are
    // refused although number parsers often take them.
    for (const char* refused : {"19", "401", "", "abc", "12O", "nan", "inf"})
        EXPECT_FALSE(TempoPanelModel::typedTempo(refused)) << refused;
}

TEST(TempoTextsTest, TappedTempoAveragesTheIntervalsToOneDecimal) {
    EXPECT_FALSE(TempoPanelModel::tappedTempo({5}));
    EXPECT_EQ(TempoPanelModel::tappedTempo({5, 5.5}), 120);
    // Two intervals of 0.47 s give 60 / 0.47 = 127.66, rounded to 127.7. A single tap has no
    // interval, and two taps at the same time have one of zero length, so neither gives a tempo.
    EXPECT_EQ(TempoPanelModel::tappedTempo({0, 0.47, 0.94}), 127.7);
    EXPECT_FALSE(TempoPanelModel::tappedTempo({3, 3}));
}

struct KeyCase {
    int root;
    bool minor;
    QStringList scale;
    QStringList chords;
};

TEST(KeyScaleTest, ScalesAndChordsSpellOneNamePerPitchClass) {
    // Every pitch class has one fixed name whatever the key, so B major shows E♭ and not D♯. Root
    // 14 is read as 2, which is D.
    const KeyCase cases[] = {
        {0, false, {"C", "D", "E", "F", "G", "A", "B"}, {"C", "Dm", "Em", "F", "G", "Am", "Bdim"}},
        {9, true, {"A", "B", "C", "D", "E", "F", "G"}, {"Am", "Bdim", "C", "Dm", "Em", "F", "G"}},
        {11,
         false,
         {"B", "C♯", "E♭", "E", "F♯", "A♭", "B♭"},
         {"B", "C♯m", "E♭m", "E", "F♯", "A♭m", "B♭dim"}},
        {4, false, {"E", "F♯", "A♭", "A", "B", "C♯", "E♭"}, {}},
        {5, false, {"F", "G", "A", "B♭", "C", "D", "E"}, {}},
        // Stored values outside 0…11 are read modulo 12.
        {14, false, {"D", "E", "F♯", "G", "A", "B", "C♯"}, {}},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(KeyScale::scale(c.root, c.minor), c.scale) << c.root;
        // An empty list means the row does not check chords.
        if (!c.chords.isEmpty()) {
            EXPECT_EQ(KeyScale::chords(c.root, c.minor), c.chords) << c.root;
        }
    }
    EXPECT_EQ(KeyScale::numerals(false), QStringList({"I", "ii", "iii", "IV", "V", "vi", "vii°"}));
    EXPECT_EQ(KeyScale::numerals(true), QStringList({"i", "ii°", "III", "iv", "v", "VI", "VII"}));
    EXPECT_EQ(KeyScale::noteName(6), "F♯");
    // The remainder of -1 in C++ is -1, so the root has to be wrapped upwards to reach 11.
    EXPECT_EQ(KeyScale::noteName(-1), "B");
}

TEST(KeyScaleTest, ProgressionsLine) {
    // Each line is built from degrees of the key: I–V–vi–IV and I–vi–IV–V in major, i–VI–III–VII
    // and i–iv–v–i in minor.
    EXPECT_EQ(KeyScale::progressionsText(0, false),
              "Popularne: C – G – Am – F   ·   C – Am – F – G");
    EXPECT_EQ(KeyScale::progressionsText(9, true),
              "Popularne: Am – F – C – G   ·   Am – Dm – Em – Am");
}

}  // namespace
