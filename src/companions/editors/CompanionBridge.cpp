#include "companions/editors/CompanionBridge.h"

void CompanionBridge::setRunning(bool running) {
    if (m_running == running) return;
    m_running = running;
    emit runningChanged();
}
