/*
 * Reads what workstations show as text: project names from window titles, tempos and keys from
 * field values. The functions hold no state and return none for input they cannot read, so callers
 * need no separate check. The title readers cut at the last marker, because a project name may
 * itself contain " - ".
 */
#include "companions/musicians/WorkstationText.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

#include "core/Rounding.h"

namespace WorkstationText {

namespace {

// The part before the last `marker`, trimmed of spaces and tabs, without the
// file extension `extension`; none when nothing is left.
std::optional<QString> beforeMarker(const QString& title, const QString& marker,
                                    const QStringList& extensions) {
    const qsizetype at = title.lastIndexOf(marker);
    if (at < 0) return std::nullopt;
    QString name = title.left(at);
    static const QRegularExpression outerSpace("^[ \\t]+|[ \\t]+$");
    name.remove(outerSpace);
    // The case of the extension does not matter and only one is removed: "Beat.FLP - FL Studio"
    // gives "Beat".
    for (const QString& extension : extensions)
        if (name.toLower().endsWith(extension)) {
            name.chop(extension.size());
            break;
        }
    if (name.isEmpty()) return std::nullopt;
    return name;
}

}  // namespace

// "A - B - Mixer" gives "A - B". An empty name is returned as it is here, and ardourProject()
// turns it into none.
std::optional<QString> arrangerProject(const QString& title) {
    const qsizetype at = title.lastIndexOf(" - ");
    if (at < 0) return std::nullopt;
    return title.left(at);
}

std::optional<QString> ardourProject(const QString& title) {
    auto name = arrangerProject(title);
    // One leading star is dropped before the check for an empty name, so "*Song - Ardour" gives
    // "Song" and "* - Ardour" gives none.
    if (name && name->startsWith('*')) name->remove(0, 1);
    if (name && name->isEmpty()) return std::nullopt;
    return name;
}

std::optional<QString> flProject(const QString& title) {
    return beforeMarker(title, " - FL Studio", {".flp"});
}

std::optional<QString> lmmsProject(const QString& title) {
    auto name = beforeMarker(title, " - LMMS", {".mmpz", ".mmp"});
    if (name && name->startsWith('*')) name->remove(0, 1);
    if (name && name->isEmpty()) return std::nullopt;
    return name;
}

std::optional<double> tempo(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    const auto type = value.metaType().id();
    if (type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int ||
        type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong)
        return value.toDouble();
    // Anything else is read as text, with a comma or a point: " 128,5 " gives 128.5. Words such as
    // "inf" parse as numbers and are refused by the finite check.
    bool ok = false;
    const double number = value.toString().replace(',', '.').trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number)) return std::nullopt;
    return number;
}

int tempoTarget(double bpm) {
    // NaN passes through a clamp and has no defined int value, so it is caught first. Clamping
    // before the cast also keeps huge values in range: 127.5 gives 128, 3 gives 5.
    if (std::isnan(bpm)) return 5;
    return int(std::clamp(Rounding::halfAwayFromZero(bpm), 5.0, 990.0));
}

// Only the first word names the note, and its case counts. "F♯ minor" becomes "F#" and gives 6
// with true; "Bb" gives 10 with false, as does any text without "minor". Spellings outside the
// table, such as "Cb", give none.
std::optional<Key> key(const QString& text) {
    static const QHash<QString, int> pitchClasses = {
        {"C", 0},  {"C#", 1}, {"Db", 1},  {"D", 2},   {"D#", 3}, {"Eb", 3},
        {"E", 4},  {"F", 5},  {"F#", 6},  {"Gb", 6},  {"G", 7},  {"G#", 8},
        {"Ab", 8}, {"A", 9},  {"A#", 10}, {"Bb", 10}, {"B", 11},
    };
    const QStringList pieces = text.split(' ', Qt::SkipEmptyParts);
    if (pieces.isEmpty()) return std::nullopt;
    QString name = pieces.first();
    name.replace(u'♯', u'#').replace(u'♭', u'b');
    const auto it = pitchClasses.constFind(name);
    if (it == pitchClasses.constEnd()) return std::nullopt;
    return Key{*it, text.contains("minor", Qt::CaseInsensitive)};
}

}  // namespace WorkstationText
