#pragma once

#include <mutex>

#include "platform/KeySender.h"

typedef struct _XDisplay Display;

// Key strokes through the XTest extension: they reach the active window, so
// a stroke for another application first asks the window manager to bring
// it to the front. Synthetic events sent to a window are ignored by most
// applications, so they are never used. Everything goes over a connection of
// its own without Xlib's locking: the companions' key thread and the
// player's media keys take turns on it under a lock of ours.
class XTestKeySender : public KeySender {
public:
    XTestKeySender();
    ~XTestKeySender() override;
    bool focusProcess(qint64 pid, double timeout) override;
    void postKey(quint16 key, quint64 flags, bool down) override;
    void pause(double seconds) override;
    bool postsMediaKeys() const override { return m_extension; }
    void postMediaKey(MediaKey key) override;
    bool postMediaKeyTo(qint64 pid, MediaKey key, double timeout) override;

    // The X key symbol of a logical key code; 0 when there is none.
    static unsigned long keysymOf(quint16 key);

private:
    qint64 activePid() const;
    // Each with the connection's turn held.
    bool focus(qint64 pid, double timeout);
    void pressMediaKey(MediaKey key);
    // Waits at most `timeout` seconds for the window manager to announce an
    // active window that `wanted` accepts.
    template <typename Wanted>
    bool waitForActive(Wanted wanted, double timeout);

    Display* m_display = nullptr;
    bool m_extension = false;
    std::mutex m_turn;  // one thread at a time on the connection
};
