/*
 * Derives scales, chords and numerals from two seven-row tables, one per mode, whose rows hold an
 * offset from the root, a chord suffix and a numeral. The scale and chord functions add each
 * offset to the root and let noteName() wrap the sum. Progressions pick from the chord list built
 * that way.
 */
#include "companions/musicians/KeyScale.h"

#include <QObject>
#include <array>

namespace KeyScale {

namespace {

struct Degree {
    int interval;
    const char* suffix;
    const char* numeral;
};

using Mode = std::array<Degree, 7>;

constexpr Mode kMajor = {{
    {0, "", "I"},
    {2, "m", "ii"},
    {4, "m", "iii"},
    {5, "", "IV"},
    {7, "", "V"},
    {9, "m", "vi"},
    {11, "dim", "vii°"},
}};

constexpr Mode kMinor = {{
    {0, "m", "i"},
    {2, "dim", "ii°"},
    {3, "", "III"},
    {5, "m", "iv"},
    {7, "m", "v"},
    {8, "", "VI"},
    {10, "", "VII"},
}};

// Scale degrees, counted from 1.
constexpr std::array<std::array<int, 4>, 2> kMajorProgressions = {{{1, 5, 6, 4}, {1, 6, 4, 5}}};
constexpr std::array<std::array<int, 4>, 2> kMinorProgressions = {{{1, 6, 3, 7}, {1, 4, 5, 1}}};

const Mode& modeOf(bool minor) {
    return minor ? kMinor : kMajor;
}

}  // namespace

const QStringList& noteNames() {
    static const QStringList names = {"C",  "C♯", "D",  "E♭", "E",  "F",
                                      "F♯", "G",  "A♭", "A",  "B♭", "B"};
    return names;
}

QString noteName(int pitchClass) {
    // The % operator keeps the sign of a negative number, so 12 is added before the second one: -1
    // becomes 11, B, and 14 becomes 2, D.
    return noteNames().at(((pitchClass % 12) + 12) % 12);
}

QStringList scale(int root, bool minor) {
    QStringList notes;
    for (const Degree& degree : modeOf(minor)) notes << noteName(root + degree.interval);
    return notes;
}

QStringList chords(int root, bool minor) {
    QStringList names;
    for (const Degree& degree : modeOf(minor))
        names << noteName(root + degree.interval) + QString::fromUtf8(degree.suffix);
    return names;
}

QStringList numerals(bool minor) {
    QStringList list;
    for (const Degree& degree : modeOf(minor)) list << QString::fromUtf8(degree.numeral);
    return list;
}

QString progressionsText(int root, bool minor) {
    const QStringList names = chords(root, minor);
    QStringList lines;
    for (const auto& progression : minor ? kMinorProgressions : kMajorProgressions) {
        QStringList steps;
        // The list counts from 0, hence the minus one. In A minor (root 9) the degrees 1, 6, 3, 7
        // read Am, F, C, G.
        for (int degree : progression) steps << names.at(degree - 1);
        lines << steps.join(" – ");
    }
    return QObject::tr("Popularne: ") + lines.join("   ·   ");
}

}  // namespace KeyScale
