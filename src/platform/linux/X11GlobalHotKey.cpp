/*
 * Turns a Qt key and its modifiers into a key code and an X mask, grabs them on the root window
 * and emits pressed() when a matching key press comes through the shared connection's listeners.
 * Code and mask are kept once the grab has succeeded, so that the destructor releases the same
 * combination.
 */
#include "platform/linux/X11GlobalHotKey.h"

#include <QChar>

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11KeyGrab.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>

std::unique_ptr<GlobalHotKey> GlobalHotKey::createDefault() {
    return std::make_unique<X11GlobalHotKey>();
}

namespace {

// Latin-1 keys have the key symbol of their lower-case character.
KeySym keySymbol(Qt::Key key) {
    // Key_A (0x41) gives the symbol of "a" (0x61); F1 lies outside the range, so grab() returns
    // false.
    if (key < Qt::Key_Space || key > Qt::Key_ydiaeresis) return NoSymbol;
    return QChar(static_cast<char16_t>(key)).toLower().unicode();
}

}  // namespace

X11GlobalHotKey::~X11GlobalHotKey() {
    X11Connection* x = X11Connection::shared();
    if (!x || !m_code) return;
    X11KeyGrab::ungrab(x->display(), x->root(), m_code, m_mask);
    x->flush();
}

bool X11GlobalHotKey::grab(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    X11Connection* x = X11Connection::shared();
    const KeySym symbol = keySymbol(key);
    if (!x || symbol == NoSymbol) return false;
    const KeyCode code = XKeysymToKeycode(x->display(), symbol);
    if (!code) return false;
    const unsigned int mask = X11KeyGrab::modifierMask(modifiers);
    // XGrabKey itself reports no refusal, the error comes later: refusedAccess waits for it.
    if (x->refusedAccess([&] { X11KeyGrab::grab(x->display(), x->root(), code, mask); })) {
        // Another program holds the combination: give back what we got.
        X11KeyGrab::ungrab(x->display(), x->root(), code, mask);
        x->flush();
        return false;
    }
    m_code = code;
    m_mask = mask;
    x->addListener(this, [this, code, mask](const XEvent& event) {
        // The lock bits are taken out before comparing: Control with Num Lock arrives as 0x14 and
        // still matches the mask 0x4.
        if (event.type == KeyPress && event.xkey.keycode == code &&
            (event.xkey.state & ~X11KeyGrab::lockMask()) == mask)
            emit pressed();
    });
    return true;
}
