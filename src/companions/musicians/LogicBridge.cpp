#include "companions/musicians/LogicBridge.h"

#include "platform/ServiceRegistry.h"

LogicBridge& LogicBridge::shared() {
    return ServiceRegistry::get<LogicBridge>();
}

void LogicBridge::setDaw(DAW daw) {
    if (m_daw == daw) return;
    m_daw = daw;
    emit dawChanged();
}
