#include "platform/linux/X11MediaKeys.h"

#include <algorithm>

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11KeyGrab.h"

// X11 last: its macros clash with Qt names.
#include <X11/XF86keysym.h>
#include <X11/Xlib.h>

std::unique_ptr<MediaKeys> MediaKeys::createDefault() {
    return std::make_unique<X11MediaKeys>();
}

namespace {

struct KeySymbol {
    KeySym symbol;
    MediaKeys::Key key;
    bool brightness;
};

constexpr KeySymbol kKeys[] = {
    {XF86XK_AudioRaiseVolume, MediaKeys::Key::soundUp, false},
    {XF86XK_AudioLowerVolume, MediaKeys::Key::soundDown, false},
    {XF86XK_AudioMute, MediaKeys::Key::mute, false},
    {XF86XK_MonBrightnessUp, MediaKeys::Key::brightnessUp, true},
    {XF86XK_MonBrightnessDown, MediaKeys::Key::brightnessDown, true},
};

// A brightness key is taken with any combination of these, never with
// Control: with Control held it stays with the desktop.
constexpr unsigned int kBrightnessModifiers[] = {ShiftMask, Mod1Mask, Mod4Mask, Mod5Mask};

std::vector<unsigned int> masksWithoutControl() {
    std::vector<unsigned int> masks;
    for (unsigned int subset = 0; subset < 1u << std::size(kBrightnessModifiers); ++subset) {
        unsigned int mask = 0;
        for (size_t bit = 0; bit < std::size(kBrightnessModifiers); ++bit)
            if (subset & (1u << bit)) mask |= kBrightnessModifiers[bit];
        masks.push_back(mask);
    }
    return masks;
}

}  // namespace

bool X11MediaKeys::grab(bool brightness) {
    X11Connection* x = X11Connection::shared();
    if (!x) return false;
    release();
    for (const KeySymbol& entry : kKeys) {
        if (entry.brightness && !brightness) continue;
        const KeyCode code = XKeysymToKeycode(x->display(), entry.symbol);
        if (!code) continue;
        if (!entry.brightness) {
            XGrabKey(x->display(), code, AnyModifier, x->root(), True, GrabModeAsync,
                     GrabModeAsync);
            m_grabs.push_back({code, AnyModifier, entry.key});
            continue;
        }
        for (unsigned int mask : masksWithoutControl()) {
            X11KeyGrab::grab(x->display(), x->root(), code, mask);
            m_grabs.push_back({code, mask, entry.key});
        }
    }
    x->flush();
    listen();
    return true;
}

void X11MediaKeys::release() {
    X11Connection* x = X11Connection::shared();
    if (!x || m_grabs.empty()) return;
    for (const Grab& grab : m_grabs) {
        if (grab.mask == AnyModifier)
            XUngrabKey(x->display(), int(grab.keycode), AnyModifier, x->root());
        else
            X11KeyGrab::ungrab(x->display(), x->root(), grab.keycode, grab.mask);
    }
    m_grabs.clear();
    x->flush();
}

void X11MediaKeys::listen() {
    if (m_listening) return;
    m_listening = true;
    X11Connection::shared()->addListener(this, [this](const XEvent& event) {
        if (event.type != KeyPress) return;
        const auto grab = std::find_if(m_grabs.begin(), m_grabs.end(), [&event](const Grab& g) {
            return g.keycode == event.xkey.keycode;
        });
        if (grab != m_grabs.end()) emit pressed(grab->key, X11KeyGrab::modifiers(event.xkey.state));
    });
}
