#pragma once

#include <QtGlobal>
#include <memory>

// Types key strokes into the window in front, as the keyboard would. Keys are
// the logical key codes of the command tables: the virtual key codes of the
// US keyboard layout that the tables were written with (0 = A, 49 = space,
// 55 = the primary modifier, which is Control here).
class KeySender {
public:
    enum class MediaKey { playPause, next, previous };

    virtual ~KeySender() = default;
    static std::unique_ptr<KeySender> createDefault();

    // Makes a window of the process the active one, so that keys reach it and
    // no other application: true at once when one is active, else asks the
    // window manager and waits at most `timeout` seconds for it.
    virtual bool focusProcess(qint64 pid, double timeout) = 0;
    // One key going down or up; a key without a counterpart here is skipped.
    // `flags` is the modifier mask held with it.
    virtual void postKey(quint16 key, quint64 flags, bool down) = 0;
    // The pause after each posted event.
    virtual void pause(double seconds) = 0;
    // Whether the desktop's media keys can be posted at all.
    virtual bool postsMediaKeys() const = 0;
    // Presses and releases one of the desktop's media keys. They are not
    // bound to a window: whoever listens for them (the desktop, a player)
    // takes them, as from the keyboard.
    virtual void postMediaKey(MediaKey key) = 0;
    // For a program that takes the media keys only in its own window: brings
    // a window of the process forward (waiting at most `timeout` seconds for
    // it), presses the key there, then hands the keyboard back to the window
    // that had it, unless the user chose another window meanwhile. False when
    // no window of the process came forward; nothing is posted then.
    virtual bool postMediaKeyTo(qint64 pid, MediaKey key, double timeout) = 0;
};
