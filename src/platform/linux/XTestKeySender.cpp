/*
 * Turns logical key codes and media keys into fake key events on an X connection of its own, first
 * bringing another process to the front where the caller asks for it. The public calls take m_turn
 * and then use focus() and pressMediaKey(), which expect it held; the mutex is not recursive, so
 * these helpers must not take it again. Focus changes are learned from property changes of the
 * root window, which waitForActive() reads from the connection's event queue. Without a display or
 * the extension the posting calls do nothing and the focusing ones answer false.
 */
#include "platform/linux/XTestKeySender.h"

#include <poll.h>

#include <QElapsedTimer>
#include <QHash>
#include <QThread>
#include <algorithm>

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11KeyboardFocus.h"
#include "platform/linux/X11ProcessWindows.h"

// X11 last: its macros clash with Qt names.
#include <X11/XF86keysym.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

std::unique_ptr<KeySender> KeySender::createDefault() {
    return std::make_unique<XTestKeySender>();
}

XTestKeySender::XTestKeySender() : m_display(X11Connection::openDisplay()) {
    int event = 0, error = 0, major = 0, minor = 0;
    // The query runs only on an open display, so a true m_extension also means that m_display is
    // set; the other methods test m_extension alone.
    m_extension = m_display && XTestQueryExtension(m_display, &event, &error, &major, &minor);
    // These root property changes are what wakes waitForActive(); without them it would sleep
    // through its whole timeout before looking.
    if (m_display) XSelectInput(m_display, DefaultRootWindow(m_display), PropertyChangeMask);
}

XTestKeySender::~XTestKeySender() {
    if (m_display) XCloseDisplay(m_display);
}

unsigned long XTestKeySender::keysymOf(quint16 key) {
    // The US layout's virtual key codes of the command tables.
    static const QHash<quint16, unsigned long> keysyms = {
        {0, XK_a},
        {1, XK_s},
        {2, XK_d},
        {3, XK_f},
        {4, XK_h},
        {5, XK_g},
        {6, XK_z},
        {7, XK_x},
        {8, XK_c},
        {9, XK_v},
        {11, XK_b},
        {12, XK_q},
        {13, XK_w},
        {14, XK_e},
        {15, XK_r},
        {16, XK_y},
        {17, XK_t},
        {18, XK_1},
        {19, XK_2},
        {20, XK_3},
        {21, XK_4},
        {22, XK_6},
        {23, XK_5},
        {24, XK_equal},
        {25, XK_9},
        {26, XK_7},
        {27, XK_minus},
        {28, XK_8},
        {29, XK_0},
        {30, XK_bracketright},
        {31, XK_o},
        {32, XK_u},
        {33, XK_bracketleft},
        {34, XK_i},
        {35, XK_p},
        {36, XK_Return},
        {37, XK_l},
        {38, XK_j},
        {39, XK_apostrophe},
        {40, XK_k},
        {41, XK_semicolon},
        {42, XK_backslash},
        {43, XK_comma},
        {44, XK_slash},
        {45, XK_n},
        {46, XK_m},
        {47, XK_period},
        {48, XK_Tab},
        {49, XK_space},
        {50, XK_grave},
        {51, XK_BackSpace},
        {53, XK_Escape},
        // The primary modifier is Control here; Option is Alt.
        {55, XK_Control_L},
        {56, XK_Shift_L},
        {58, XK_Alt_L},
        {59, XK_Control_L},
        {60, XK_Shift_R},
        {61, XK_Alt_R},
        {62, XK_Control_R},
        {96, XK_F5},
        {97, XK_F6},
        {98, XK_F7},
        {99, XK_F3},
        {100, XK_F8},
        {101, XK_F9},
        {103, XK_F11},
        {109, XK_F10},
        {111, XK_F12},
        {115, XK_Home},
        {116, XK_Prior},
        {117, XK_Delete},
        {118, XK_F4},
        {119, XK_End},
        {120, XK_F2},
        {121, XK_Next},
        {122, XK_F1},
        {123, XK_Left},
        {124, XK_Right},
        {125, XK_Down},
        {126, XK_Up},
    };
    // A code missing from the table, such as 10 or 52, gives 0, which postKey() takes as nothing
    // to press.
    return keysyms.value(key, 0);
}

// Reads the active window from the root, then the process id from that window. 0 stands for no
// active window or one that names no process; the callers turn away a pid of 0 or less beforehand,
// so it matches no request.
qint64 XTestKeySender::activePid() const {
    const Window root = DefaultRootWindow(m_display);
    const auto active = X11Connection::readCardinals(
        m_display, root, XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False));
    if (active.empty() || !active.front()) return 0;
    const auto pid = X11Connection::readCardinals(m_display, active.front(),
                                                  XInternAtom(m_display, "_NET_WM_PID", False));
    return pid.empty() ? 0 : static_cast<qint64>(pid.front());
}

template <typename Wanted>
bool XTestKeySender::waitForActive(Wanted wanted, double timeout) {
    const Atom active = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    QElapsedTimer waited;
    waited.start();
    const qint64 limit = static_cast<qint64>(timeout * 1000);
    while (waited.elapsed() < limit) {
        // Xlib may already hold events it has read from the socket, and poll() would not see
        // those, so the queue is emptied before each sleep. XPending() also sends requests still
        // in the buffer.
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == PropertyNotify && event.xproperty.atom == active && wanted())
                return true;
        }
        pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
        // The rest of the time, never below zero: with a limit of 500 ms and 480 gone it sleeps at
        // most 20, while a negative value would make poll() wait without end.
        poll(&fd, 1, static_cast<int>(std::max<qint64>(0, limit - waited.elapsed())));
    }
    // A last look when time is up, which also serves a timeout of 0, where the loop does not run.
    return wanted();
}

bool XTestKeySender::focusProcess(qint64 pid, double timeout) {
    if (!m_extension || pid <= 0) return false;
    const std::lock_guard turn(m_turn);
    return focus(pid, timeout);
}

bool XTestKeySender::focus(qint64 pid, double timeout) {
    XSync(m_display, True);  // drops the announcements of earlier changes
    // Asked after the drop, so a change of the active window is either seen here or still
    // announced to waitForActive().
    if (activePid() == pid) return true;
    if (!X11ProcessWindows::activate(m_display, pid)) return false;
    return waitForActive([this, pid] { return activePid() == pid; }, timeout);
}

void XTestKeySender::postKey(quint16 key, quint64 flags, bool down) {
    Q_UNUSED(flags);  // the modifier keys are pressed as keys of their own
    const unsigned long keysym = keysymOf(key);
    if (!m_extension || !keysym) return;
    const std::lock_guard turn(m_turn);
    // The keyboard mapping in use decides the key code; a symbol that no key carries gives 0, and
    // neither its press nor its release is sent.
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    if (!code) return;
    XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
    // The fake event only enters Xlib's buffer; without the flush it could stay there through a
    // following pause().
    XFlush(m_display);
}

void XTestKeySender::pause(double seconds) {
    // Seconds become microseconds, 0.05 giving 50000. The turn is not held, so the other thread
    // may post during the pause.
    QThread::usleep(static_cast<unsigned long>(seconds * 1e6));
}

void XTestKeySender::postMediaKey(MediaKey key) {
    if (!m_extension) return;
    const std::lock_guard turn(m_turn);
    pressMediaKey(key);
}

void XTestKeySender::pressMediaKey(MediaKey key) {
    const unsigned long keysym = key == MediaKey::next       ? XF86XK_AudioNext
                                 : key == MediaKey::previous ? XF86XK_AudioPrev
                                                             : XF86XK_AudioPlay;
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    if (!code) return;
    // Press and release go out under one turn, so no key of another thread falls between them.
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XFlush(m_display);
}

bool XTestKeySender::postMediaKeyTo(qint64 pid, MediaKey key, double timeout) {
    if (!m_extension || pid <= 0) return false;
    const std::lock_guard turn(m_turn);
    // Noted before focus() moves the keyboard, as it is the window to go back to.
    const Window before = X11KeyboardFocus::holder(m_display);
    if (!focus(pid, timeout)) return false;
    const Window player = X11KeyboardFocus::holder(m_display);
    pressMediaKey(key);
    // Once the server has taken the key it has gone to the player's window,
    // and the keyboard may move on.
    XSync(m_display, False);
    // From here on every way out is true: the key has been sent, and the answer does not tell
    // whether the keyboard came back.
    if (before == None || before == player) return true;
    // The user chose another window meanwhile: it keeps the keyboard.
    if (X11KeyboardFocus::holder(m_display) != player) return true;
    if (!X11KeyboardFocus::giveTo(m_display, before, None)) return true;
    // Back before the next key is posted, or that one would take the player
    // for the window to return to.
    waitForActive([this, before] { return X11KeyboardFocus::holder(m_display) == before; },
                  timeout);
    return true;
}
