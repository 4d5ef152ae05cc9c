#include "companions/common/KeyStroke.h"

#include <array>

#include "platform/KeySender.h"
#include "platform/Platform.h"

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
        held &= ~it->flag;
        post(it->key, held, false);
    }
    return true;
}
