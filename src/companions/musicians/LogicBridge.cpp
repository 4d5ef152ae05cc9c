#include "companions/musicians/LogicBridge.h"

#include "platform/ServiceRegistry.h"

LogicBridge::LogicBridge()
    : CompanionBridge(NotchTab::Tab::Musicians,
                      {CompanionPeer::desktop("Ardour", {"Ardour"}, "ardour"),
                       CompanionPeer::desktop("LMMS", {"lmms"}, "lmms")}) {}

void LogicBridge::refreshed(bool front, std::optional<qint64> pid) {
    Q_UNUSED(front);
    Q_UNUSED(pid);
    if (const CompanionPeer* peer = currentPeer())
        setDaw(peer->name == "LMMS" ? DAW::Fl : DAW::Logic);
}

LogicBridge& LogicBridge::shared() {
    return ServiceRegistry::get<LogicBridge>();
}

void LogicBridge::setDaw(DAW daw) {
    if (m_daw == daw) return;
    m_daw = daw;
    emit dawChanged();
}
