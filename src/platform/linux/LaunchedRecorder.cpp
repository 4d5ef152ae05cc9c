/*
 * Starts a separate recording program and reports whether it started. The Finder given at
 * construction picks the command anew at each open(); spectacle() and fromDesktopEntries() both
 * yield nothing when no program is found, which open() reports as a failed start.
 */
#include "platform/linux/LaunchedRecorder.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include "platform/linux/DesktopEntries.h"

namespace {

// Screen recorders that open ready to record, the simplest first.
const QStringList kRecorderEntries{"com.uploadedlobster.peek",
                                   "io.github.seadve.Kooha",
                                   "simplescreenrecorder",
                                   "kazam",
                                   "vokoscreenNG",
                                   "com.obsproject.Studio"};

}  // namespace

LaunchedRecorder::LaunchedRecorder(Finder find) : m_find(std::move(find)) {}

std::optional<LaunchedRecorder::Command> LaunchedRecorder::spectacle() {
    const QString program = QStandardPaths::findExecutable("spectacle");
    if (program.isEmpty()) return std::nullopt;
    return Command{program, {"--record", "region"}};
}

std::optional<LaunchedRecorder::Command> LaunchedRecorder::fromDesktopEntries(
    const DesktopEntries& entries) {
    // The list's order decides which installed program wins; gio then starts it from its desktop
    // file.
    for (const QString& id : kRecorderEntries)
        if (const DesktopEntries::Entry* entry = entries.byId(id))
            return Command{"gio", {"launch", entry->path}};
    return std::nullopt;
}

void LaunchedRecorder::open(QObject* context, std::function<void(bool)> done) {
    const std::optional<Command> command = m_find();
    const bool started = command && QProcess::startDetached(command->program, command->arguments);
    // Queued even when no command was found, so the callback never runs inside open() and is
    // dropped if the context is destroyed first.
    QTimer::singleShot(0, context, [started, done = std::move(done)] { done(started); });
}
