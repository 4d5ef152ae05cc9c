/*
 * Starts a program through a short-lived QProcess that only carries the settings: a detached
 * program keeps running after that object is destroyed.
 */
#include "platform/linux/QuietStart.h"

#include <QProcess>

namespace QuietStart {

bool detached(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

}  // namespace QuietStart
