#include "companions/musicians/LogicBridge.h"

LogicBridge& LogicBridge::shared() {
    static auto* bridge = new LogicBridge;
    return *bridge;
}

void LogicBridge::setDaw(DAW daw) {
    if (m_daw == daw) return;
    m_daw = daw;
    emit dawChanged();
}
