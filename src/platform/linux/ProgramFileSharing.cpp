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
    // Such a tool keeps one dialog at a time: started while its dialog is
    // open it only raises that dialog and its own file is lost. So the files
    // go one dialog after another, each once the last one closed, also after
    // Brimlet quits. The program and the paths are the shell's arguments,
    // never part of its script.
    return QProcess::startDetached(
        "/bin/sh", QStringList{"-c", R"(tool=$1; shift; for file; do "$tool" "$file"; done)", "sh",
                               m_tool.program} +
                       paths);
}
