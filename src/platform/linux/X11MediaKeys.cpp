/*
 * Grabs the volume, mute and brightness keys on the root window and turns their presses into the
 * pressed signal. grab() drops the earlier grabs, then goes key by key: what the server grants
 * goes into m_grabs, a refused key into m_heldElsewhere. The listener stays on the shared
 * connection and looks presses up in m_grabs, so release() silences it by emptying that list.
 */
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
    // When set, the key is left out unless grab() is asked for brightness, and it is grabbed mask
    // by mask instead of with AnyModifier.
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

// Counts through the subsets of kBrightnessModifiers, 16 for its four masks: subset 5 is binary
// 0101 and gives ShiftMask | Mod4Mask, subset 0 gives the bare key.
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
    m_heldElsewhere.clear();
    for (const KeySymbol& entry : kKeys) {
        if (entry.brightness && !brightness) continue;
        const KeyCode code = XKeysymToKeycode(x->display(), entry.symbol);
        // Without a keycode the current keyboard mapping lacks this key; it then counts as neither
        // grabbed nor held elsewhere.
        if (!code) continue;
        std::vector<Grab> grabs;
        if (entry.brightness) {
            for (unsigned int mask : masksWithoutControl())
                grabs.push_back({code, mask, entry.key});
        } else {
            grabs.push_back({code, AnyModifier, entry.key});
        }
        const bool refused = x->refusedAccess([&] {
            for (const Grab& grab : grabs) take(*x, grab);
        });
        if (refused) {
            // Another program holds the key: it keeps it, whole.
            for (const Grab& grab : grabs) giveBack(*x, grab);
            m_heldElsewhere.append(entry.key);
            continue;
        }
        m_grabs.insert(m_grabs.end(), grabs.begin(), grabs.end());
    }
    x->flush();
    listen();
    // False when every key found was refused; a keyboard with none of these keys still gives true.
    return !m_grabs.empty() || m_heldElsewhere.isEmpty();
}

void X11MediaKeys::take(X11Connection& x, const Grab& grab) {
    // AnyModifier is a bit of its own that no mask from masksWithoutControl() contains, so it
    // tells the two kinds of grab apart. giveBack() must branch the same way.
    if (grab.mask == AnyModifier)
        XGrabKey(x.display(), int(grab.keycode), AnyModifier, x.root(), True, GrabModeAsync,
                 GrabModeAsync);
    else
        X11KeyGrab::grab(x.display(), x.root(), grab.keycode, grab.mask);
}

void X11MediaKeys::giveBack(X11Connection& x, const Grab& grab) {
    if (grab.mask == AnyModifier)
        XUngrabKey(x.display(), int(grab.keycode), AnyModifier, x.root());
    else
        X11KeyGrab::ungrab(x.display(), x.root(), grab.keycode, grab.mask);
}

void X11MediaKeys::release() {
    X11Connection* x = X11Connection::shared();
    if (!x || m_grabs.empty()) return;
    for (const Grab& grab : m_grabs) giveBack(*x, grab);
    m_grabs.clear();
    x->flush();
}

void X11MediaKeys::listen() {
    // grab() may run again and again; a second listener would emit each press twice.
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
