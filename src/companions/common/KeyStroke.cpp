/*
 * Types shortcuts into another process as single key events, on one dedicated thread. KeyStrokes
 * queues the work, and sendKeyStroke() does it, first making sure the target process has the
 * focus. Since strokes and focus requests share one serial queue, they run in the order they were
 * queued and never mix their events.
 */
#include "companions/common/KeyStroke.h"

#include <QCoreApplication>
#include <array>
#include <future>

#include "platform/KeySender.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr double kEventGap = 0.008;
constexpr double kFocusWait = 0.3;

struct ModifierKey {
    quint64 flag;
    quint16 key;
};

// The order in which modifiers go down; they come up in reverse.
constexpr std::array<ModifierKey, 4> kModifiers = {{
    {Modifier::command, 55},
    {Modifier::shift, 56},
    {Modifier::control, 59},
    {Modifier::option, 58},
}};

}  // namespace

// For Command and Shift (0x120000), key 55 goes down with mask 0x100000 and 56 with 0x120000; the
// main key goes down and up with 0x120000; then 56 comes up with 0x100000 and 55 with 0.
bool sendKeyStroke(quint16 key, quint64 flags, qint64 pid) {
    KeySender& sender = Platform::get<KeySender>();
    if (!sender.focusProcess(pid, kFocusWait)) return false;
    auto post = [&sender](quint16 code, quint64 mask, bool down) {
        sender.postKey(code, mask, down);
        sender.pause(kEventGap);
    };
    quint64 held = 0;
    for (const ModifierKey& modifier : kModifiers) {
        if ((flags & modifier.flag) != modifier.flag) continue;
        held |= modifier.flag;
        post(modifier.key, held, true);
    }
    post(key, flags, true);
    post(key, flags, false);
    for (auto it = kModifiers.rbegin(); it != kModifiers.rend(); ++it) {
        if ((flags & it->flag) != it->flag) continue;
        // The bit is cleared before the event is posted, so a release carries only the modifiers
        // that remain down.
        held &= ~it->flag;
        post(it->key, held, false);
    }
    return true;
}

KeyStrokes::KeyStrokes() : m_queue("brimlet.keys") {}

KeyStrokes& KeyStrokes::shared() {
    return ServiceRegistry::get<KeyStrokes>();
}

void KeyStrokes::type(QList<KeyChord> chords, qint64 pid, QObject* receiver,
                      std::function<void(bool)> done) {
    m_queue.run<bool>(
        receiver,
        [chords = std::move(chords), pid] {
            // The focus is requested anew for each chord, so a sequence stops if the process can
            // no longer be brought forward; chords already typed stay typed.
            for (const KeyChord& chord : chords)
                if (!sendKeyStroke(chord.key, chord.flags, pid)) return false;
            return true;
        },
        [done = std::move(done)](bool typed) {
            if (done) done(typed);
        });
}

// Must not be called on the key thread itself: it would wait for work queued behind it.
bool KeyStrokes::focus(qint64 pid) {
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> focused = answer->get_future();
    m_queue.async([answer, pid] {
        answer->set_value(Platform::get<KeySender>().focusProcess(pid, kFocusWait));
    });
    return focused.get();
}

void KeyStrokes::waitForStrokes() {
    m_queue.drain();
    // Draining ends the typing, but the answers may still wait as posted events for this thread;
    // they are delivered here.
    QCoreApplication::sendPostedEvents();
}
