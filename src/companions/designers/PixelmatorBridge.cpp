#include "companions/designers/PixelmatorBridge.h"

PixelmatorBridge& PixelmatorBridge::shared() {
    static auto* bridge = new PixelmatorBridge;
    return *bridge;
}
