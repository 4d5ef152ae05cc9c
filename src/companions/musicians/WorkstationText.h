#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// What the workstations' windows say, read into values: project names from
// window titles, tempos from the tempo field and keys from the key-signature
// field.
namespace WorkstationText {

// A key: its root as a pitch class above C (C = 0 … B = 11) and its mode.
struct Key {
    int pitchClass = 0;
    bool minor = false;
    bool operator==(const Key&) const = default;
};

// "A - B - Tracks" gives "A - B": the part before the last " - ", as it
// stands; none without " - ".
std::optional<QString> arrangerProject(const QString& title);
// Ardour marks unsaved changes with a leading "*": "*Song - Ardour" gives "Song".
std::optional<QString> ardourProject(const QString& title);
// "Song.FLP - FL Studio 2024" gives "Song": the part before the last
// " - FL Studio", trimmed, without ".flp"; none when that is empty.
std::optional<QString> flProject(const QString& title);
// "Song.mmpz - LMMS 1.2" gives "Song", the same way as above.
std::optional<QString> lmmsProject(const QString& title);

// A number, or a text with a decimal point or comma ("120,5").
std::optional<double> tempo(const QVariant& value);
// The whole tempo a write aims at: rounded half away from zero, within 5…990.
int tempoTarget(double bpm);
// "F♯ minor" gives 6 and minor; names outside the seventeen spellings of
// C … B with one sharp or flat give none.
std::optional<Key> key(const QString& text);

}  // namespace WorkstationText
