#include "companions/writers/WritersBridge.h"

#include "platform/ServiceRegistry.h"

WritersBridge& WritersBridge::shared() {
    return ServiceRegistry::get<WritersBridge>();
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
