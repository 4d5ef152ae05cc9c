#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Non-drop-frame timecodes "hh:mm:ss:ff". A fractional rate counts as the
// nearest whole number of frames a second (29.97 counts 30).
namespace Timecode {

// The whole frames a second that timecodes count at `fps`, halves away from
// zero; a rate that is not a finite number counts as 25.
qint64 roundedRate(double fps);

// The frame count a typed timecode stands for. Fields may be split by ':',
// ';', '.' or ','; fewer than four are the last ones (10:00 is ten seconds),
// more than four keep the first four. Each field is a signed whole number and
// is not held to its usual range. None when a field does not read or the
// count leaves the 64-bit range.
std::optional<qint64> framesFromTimecode(QStringView text, double fps);

// "hh:mm:ss:ff", each at least two digits.
QString timecodeFromFrames(qint64 frames, double fps);

}  // namespace Timecode
