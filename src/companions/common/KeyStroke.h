#pragma once

#include <QtGlobal>

// Modifier masks of the command tables: Command is the primary modifier
// (Control here), Option is Alt.
namespace Modifier {
inline constexpr quint64 command = 0x100000;
inline constexpr quint64 shift = 0x20000;
inline constexpr quint64 control = 0x40000;
inline constexpr quint64 option = 0x80000;
}  // namespace Modifier

// Types one shortcut into the process: its modifiers go down in the order
// Command, Shift, Control, Option, then the key goes down and up, then the
// modifiers come up in reverse, 8 ms apart. Bits of `flags` beyond the four
// modifiers ride on the key's own events only. The keys go only to a window
// of that process: when another application is in front, the process is
// brought forward first, and when it does not come within 300 ms nothing is
// typed and the answer is false.
bool sendKeyStroke(quint16 key, quint64 flags, qint64 pid);
