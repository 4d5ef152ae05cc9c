#include "platform/linux/ProgramFileSharing.h"

#include <QProcess>
#include <QStandardPaths>

std::unique_ptr<FileSharing> FileSharing::createDefault() {
    return std::make_unique<ProgramFileSharing>(ProgramFileSharing::desktopTools());
}

QList<ProgramFileSharing::Tool> ProgramFileSharing::desktopTools() {
    return {{"KDE Connect", "kdeconnect-handler", true}, {"Bluetooth", "bluetooth-sendto", false}};
}

ProgramFileSharing::ProgramFileSharing(const QList<Tool>& tools) {
    for (const Tool& tool : tools) {
        const QString program = QStandardPaths::findExecutable(tool.program);
        if (program.isEmpty()) continue;
        m_tool = {tool.name, program, tool.oneFileEach};
        return;
    }
}

bool ProgramFileSharing::share(const QList<QUrl>& files) {
    // Absolute paths only: nothing the tool could read as an option.
    QStringList paths;
    for (const QUrl& file : files)
        if (file.isLocalFile() && file.toLocalFile().startsWith('/')) paths << file.toLocalFile();
    if (m_tool.program.isEmpty() || paths.isEmpty()) return false;
    if (!m_tool.oneFileEach) return QProcess::startDetached(m_tool.program, paths);
    bool started = true;
    for (const QString& path : paths)
        started = QProcess::startDetached(m_tool.program, {path}) && started;
    return started;
}
