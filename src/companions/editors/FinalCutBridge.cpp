#include "companions/editors/FinalCutBridge.h"

FinalCutBridge& FinalCutBridge::shared() {
    static auto* bridge = new FinalCutBridge;
    return *bridge;
}
