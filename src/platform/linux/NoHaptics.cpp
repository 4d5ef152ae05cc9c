/*
 * Supplies the default haptics with an implementation that performs no pattern.
 */
#include "platform/linux/NoHaptics.h"

std::unique_ptr<Haptics> Haptics::createDefault() {
    return std::make_unique<NoHaptics>();
}
