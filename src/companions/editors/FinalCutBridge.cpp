#include "companions/editors/FinalCutBridge.h"

#include "platform/ServiceRegistry.h"

FinalCutBridge& FinalCutBridge::shared() {
    return ServiceRegistry::get<FinalCutBridge>();
}
