#include "companions/designers/PixelmatorBridge.h"

#include "platform/ServiceRegistry.h"

PixelmatorBridge& PixelmatorBridge::shared() {
    return ServiceRegistry::get<PixelmatorBridge>();
}
