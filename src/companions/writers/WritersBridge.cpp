#include "companions/writers/WritersBridge.h"

#include "platform/ServiceRegistry.h"

namespace {

// The office applications and the document kind each one edits.
const QList<std::pair<CompanionPeer, WritersBridge::Mode>>& offices() {
    using Mode = WritersBridge::Mode;
    static const QList<std::pair<CompanionPeer, Mode>> list = {
        {CompanionPeer::desktop("LibreOffice Writer", {"libreoffice-writer"}, "libreoffice-writer"),
         Mode::Docs},
        {CompanionPeer::desktop("LibreOffice Calc", {"libreoffice-calc"}, "libreoffice-calc"),
         Mode::Sheets},
        {CompanionPeer::desktop("LibreOffice Impress", {"libreoffice-impress"},
                                "libreoffice-impress"),
         Mode::Slides},
        {CompanionPeer::desktop("ONLYOFFICE", {"DesktopEditors"}, "onlyoffice-desktopeditors"),
         Mode::Docs},
        {CompanionPeer::desktop("Evince", {"Evince"}, "org.gnome.Evince"), Mode::Pdf},
        {CompanionPeer::desktop("Okular", {"okular"}, "org.kde.okular"), Mode::Pdf},
    };
    return list;
}

QList<CompanionPeer> officePeers() {
    QList<CompanionPeer> peers;
    for (const auto& office : offices()) peers.append(office.first);
    return peers;
}

}  // namespace

WritersBridge::WritersBridge() : CompanionBridge(NotchTab::Tab::Writers, officePeers()) {}

void WritersBridge::refreshed(bool front, std::optional<qint64> pid) {
    Q_UNUSED(front);
    Q_UNUSED(pid);
    const CompanionPeer* peer = currentPeer();
    if (!peer) return;
    setAppName(peer->name);
    for (const auto& office : offices())
        if (office.first.name == peer->name) setMode(office.second);
}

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
