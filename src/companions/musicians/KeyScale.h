#pragma once

#include <QString>
#include <QStringList>

// A major or natural minor key: its scale, its seven triads with their
// numerals, and two common progressions. Notes are spelled one way per
// pitch class, whatever the key (E major reads A♭ and E♭).
namespace KeyScale {

// C, C♯, D, E♭, E, F, F♯, G, A♭, A, B♭, B.
const QStringList& noteNames();
// The name of a pitch class; values outside 0…11 are taken modulo 12.
QString noteName(int pitchClass);
QStringList scale(int root, bool minor);
QStringList chords(int root, bool minor);
QStringList numerals(bool minor);
// "Popularne: C – G – Am – F   ·   C – Am – F – G".
QString progressionsText(int root, bool minor);

}  // namespace KeyScale
