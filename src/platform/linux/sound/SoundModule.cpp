// The entry point of the sound module, looked up by name when it is loaded.
#include "platform/linux/sound/CanberraSystemSound.h"

extern "C" Q_DECL_EXPORT SystemSound* brimletCreateSystemSound() {
    return new CanberraSystemSound;
}
