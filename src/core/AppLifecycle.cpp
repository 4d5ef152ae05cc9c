#include "core/AppLifecycle.h"

#include <QCoreApplication>
#include <QProcess>

#include "core/AppLog.h"
#include "core/Settings.h"
#include "platform/LoginServices.h"
#include "platform/Platform.h"

namespace {

constexpr int kFailureForAgent = 1;

}  // namespace

bool startNewInstance(const QString& executable) {
    QProcess process;
    process.setProgram(executable.isEmpty() ? QCoreApplication::applicationFilePath() : executable);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kRelaunchVariable, "1");
    process.setProcessEnvironment(environment);
    return process.startDetached();
}

void registerLoginItemAndKeepAlive() {
    LoginServices& services = Platform::get<LoginServices>();
    if (!Settings::loginOptOut.value() &&
        services.mainApp().status() != ManagedService::Status::Enabled)
        services.mainApp().registerService();
    KeepAliveAgent& agent = services.keepAliveAgent();
    if (agent.status() != ManagedService::Status::Enabled) agent.registerService();
    if (agent.runsThisProcess() || agent.status() != ManagedService::Status::Enabled) return;
    // The agent's process waits for this one's lock. Without a working agent
    // (no user service manager) this process goes on alone.
    agent.start(qApp, [](std::optional<QString> error) {
        if (error)
            qCInfo(lcApp, "Brimlet: bez nadzoru usługi – %s", qPrintable(*error));
        else
            QCoreApplication::quit();
    });
}

RelaunchRoute relaunchRoute(bool runByAgent, bool mainThreadStuck) {
    if (!runByAgent) return RelaunchRoute::startInstance;
    return mainThreadStuck ? RelaunchRoute::failForAgent : RelaunchRoute::restartAgent;
}

std::optional<QString> toggleLoginItem() {
    ManagedService& login = Platform::get<LoginServices>().mainApp();
    const bool turnOff = login.status() == ManagedService::Status::Enabled;
    if (auto error = turnOff ? login.unregisterService() : login.registerService()) return error;
    // Kept so that the next launch does not register again what the user
    // turned off.
    Settings::loginOptOut.set(turnOff);
    return std::nullopt;
}

void quitCompletely() {
    Platform::get<LoginServices>().keepAliveAgent().unregisterService();
    QCoreApplication::quit();
}

void relaunchApplication(const QString& executable) {
    KeepAliveAgent& agent = Platform::get<LoginServices>().keepAliveAgent();
    if (relaunchRoute(agent.runsThisProcess(), false) == RelaunchRoute::startInstance) {
        if (!startNewInstance(executable)) {
            qCWarning(lcApp, "Brimlet: nie udało się uruchomić programu ponownie");
            return;
        }
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    // A process started beside the agent's would be ended with it: the
    // agent replaces this one, or, when it does not answer, starts it again
    // after a failure status.
    agent.restart(qApp, [](std::optional<QString> error) {
        QCoreApplication::exit(error ? kFailureForAgent : 0);
    });
}
