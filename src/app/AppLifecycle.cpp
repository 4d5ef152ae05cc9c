#include "app/AppLifecycle.h"

#include <QCoreApplication>
#include <QProcess>

bool startNewInstance(const QString& executable) {
    QProcess process;
    process.setProgram("/bin/sh");
    // The path reaches the script as $0, never as script text.
    process.setArguments({"-c", "sleep 1; exec \"$0\"",
                          executable.isEmpty() ? QCoreApplication::applicationFilePath()
                                               : executable});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kRelaunchVariable, "1");
    process.setProcessEnvironment(environment);
    return process.startDetached();
}
