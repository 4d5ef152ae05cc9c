#include "companions/writers/WritersBridge.h"

WritersBridge& WritersBridge::shared() {
    static auto* bridge = new WritersBridge;
    return *bridge;
}

void WritersBridge::setMode(Mode mode) {
    if (m_mode == mode) return;
    m_mode = mode;
    emit modeChanged();
}

void WritersBridge::setAppName(const QString& name) {
    if (m_appName == name) return;
    m_appName = name;
    emit appNameChanged();
}
