#include "platform/linux/X11GlobalHotKey.h"

#include <QChar>

#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>

std::unique_ptr<GlobalHotKey> GlobalHotKey::createDefault() {
    return std::make_unique<X11GlobalHotKey>();
}

namespace {

// Latin-1 keys have the key symbol of their lower-case character.
KeySym keySymbol(Qt::Key key) {
    if (key < Qt::Key_Space || key > Qt::Key_ydiaeresis) return NoSymbol;
    return QChar(static_cast<char16_t>(key)).toLower().unicode();
}

unsigned int modifierMask(Qt::KeyboardModifiers modifiers) {
    unsigned int mask = 0;
    if (modifiers & Qt::ShiftModifier) mask |= ShiftMask;
    if (modifiers & Qt::ControlModifier) mask |= ControlMask;
    if (modifiers & Qt::AltModifier) mask |= Mod1Mask;
    if (modifiers & Qt::MetaModifier) mask |= Mod4Mask;
    return mask;
}

constexpr unsigned int kLockMasks = LockMask | Mod2Mask;  // Caps Lock, Num Lock

}  // namespace

bool X11GlobalHotKey::grab(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    X11Connection* x = X11Connection::shared();
    const KeySym symbol = keySymbol(key);
    if (!x || symbol == NoSymbol) return false;
    const KeyCode code = XKeysymToKeycode(x->display(), symbol);
    if (!code) return false;
    const unsigned int mask = modifierMask(modifiers);
    for (unsigned int locks : {0u, static_cast<unsigned int>(LockMask),
                               static_cast<unsigned int>(Mod2Mask), kLockMasks})
        XGrabKey(x->display(), code, mask | locks, x->root(), True, GrabModeAsync, GrabModeAsync);
    x->flush();
    x->addListener(this, [this, code, mask](const XEvent& event) {
        if (event.type == KeyPress && event.xkey.keycode == code &&
            (event.xkey.state & ~kLockMasks) == mask)
            emit pressed();
    });
    return true;
}
