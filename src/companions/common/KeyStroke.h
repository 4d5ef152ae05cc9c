#pragma once

#include <QList>
#include <QtGlobal>
#include <functional>

#include "platform/SerialQueue.h"

class QObject;

// Modifier masks of the command tables: Command is the primary modifier
// (Control here), Option is Alt.
namespace Modifier {
inline constexpr quint64 command = 0x100000;
inline constexpr quint64 shift = 0x20000;
inline constexpr quint64 control = 0x40000;
inline constexpr quint64 option = 0x80000;
}  // namespace Modifier

// One shortcut: the main key and the modifier mask held with it.
struct KeyChord {
    quint16 key = 0;
    quint64 flags = 0;
};

// Types one shortcut into the process: its modifiers go down in the order
// Command, Shift, Control, Option, then the key goes down and up, then the
// modifiers come up in reverse, 8 ms apart. Bits of `flags` beyond the four
// modifiers ride on the key's own events only. The keys go only to a window
// of that process: when another application is in front, the process is
// brought forward first, and when it does not come within 300 ms nothing is
// typed and the answer is false. It blocks its thread: the application types
// through `KeyStrokes`.
bool sendKeyStroke(quint16 key, quint64 flags, qint64 pid);

// The one thread that types key strokes. Waiting for a window to come
// forward and the pauses between the events never hold up the GUI thread,
// and the key sender's X connection is used by this thread alone.
class KeyStrokes {
public:
    static KeyStrokes& shared();

    // Types the shortcuts one after another into the process and stops at
    // the first that cannot be typed; `done` learns, on `receiver`'s thread,
    // whether all were typed.
    void type(QList<KeyChord> chords, qint64 pid, QObject* receiver,
              std::function<void(bool)> done = {});
    // For another worker thread: brings the process's window forward on the
    // key thread and waits for the answer, as a stroke would.
    bool focus(qint64 pid);
    // Waits until every queued stroke is typed and its answer delivered
    // (tests).
    void waitForStrokes();

private:
    friend class ServiceRegistry;
    KeyStrokes();

    SerialQueue m_queue;
};
