#pragma once

#include <QString>
#include <optional>

// Set in the environment of an instance started to take over from this one:
// it waits a few seconds for this one's single-instance lock.
inline constexpr const char* kRelaunchVariable = "BRIMLET_RELAUNCH";

// Starts `executable` (this program unless given) as a new instance, which
// waits for this one's lock, without waiting for it. False when it could not
// be started.
bool startNewInstance(const QString& executable = {});

// At launch: the application at login unless the user opted out
// ("alwaysOn.loginOptOut"), and the keep-alive agent; each only when it is
// not enabled yet. Failures are dropped. Then a process the registered agent
// does not run (started by hand, or by the login entry) asks the agent to
// start one and ends once it has, so that one supervisor owns Brimlet.
void registerLoginItemAndKeepAlive();

// How a process gives way to a new instance. One the keep-alive agent runs
// goes through the agent: a restart request, or, with its main thread stuck,
// an exit with a failure status that the agent answers with a new start.
// A process on its own starts the new instance itself.
enum class RelaunchRoute { restartAgent, failForAgent, startInstance };
RelaunchRoute relaunchRoute(bool runByAgent, bool mainThreadStuck);

// The launch-at-login switch of the menus: turns the login item off when it
// is enabled, else on, and remembers the choice for the next launches.
// The reason when the system refused.
std::optional<QString> toggleLoginItem();

// The one way out that stays out: the keep-alive agent goes first, then the
// application ends. Every other end leaves the agent to start it again.
void quitCompletely();

// Starts a new instance (this program unless `executable` is given), then
// ends this one; the agent stays registered. Through the agent when it runs
// this process. When no new instance could be started this one goes on, so
// that the user is never left without Brimlet.
void relaunchApplication(const QString& executable = {});
