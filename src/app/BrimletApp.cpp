#include "app/BrimletApp.h"

#include <QMessageBox>
#include <cstdio>

#include "app/AppDelegate.h"
#include "core/AppLifecycle.h"
#include "core/FontPreload.h"
#include "notch/Holiday.h"
#include "platform/AbruptExit.h"
#include "platform/FileLogger.h"
#include "platform/LoginServices.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/SettingsFileLock.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "platform/UserDefaults.h"
#include "settings/InterfaceLanguage.h"

namespace {

// Long enough for an instance that hands itself over to the keep-alive
// agent at launch to get the agent's answer and end.
constexpr double kRelaunchWait = 15.0;

// Says why this start ends, on stderr and in the launch log, and in a
// dialog when `shown`.
void refuseStart(const QString& why, bool shown) {
    std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
    FileLogger(Platform::get<Paths>().logFile("launch.log")).log(why);
    if (shown) QMessageBox::warning(nullptr, "Brimlet", why);
}

}  // namespace

BrimletApp::BrimletApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Brimlet");
    setOrganizationDomain("quillfen.com");
    setApplicationVersion(BRIMLET_VERSION);
    setQuitOnLastWindowClosed(false);
}

BrimletApp::~BrimletApp() = default;

int BrimletApp::run() {
    m_instance = std::make_unique<SingleInstance>();
    // A relaunch and the agent's process take over from a running instance.
    const bool relaunch = qEnvironmentVariableIsSet(kRelaunchVariable) ||
                          Platform::get<LoginServices>().keepAliveAgent().runsThisProcess();
    qunsetenv(kRelaunchVariable);
    // A start beside the running instance (the keep-alive agent's, a second
    // click) only says why in the log: no window that asks to be closed. A
    // lock that cannot be used at all is shown too: started from the menu or
    // at login, no one reads the log.
    if (const auto refused = m_instance->acquire(relaunch ? kRelaunchWait : 0)) {
        refuseStart(refused->message, !refused->running);
        return 0;
    }
    // Before anything reads the settings.
    m_settingsLock = std::make_unique<SettingsFileLock>(UserDefaults::defaultFilePath());
    if (const auto refused = m_settingsLock->acquire()) {
        refuseStart(*refused, true);
        return 0;
    }
    InterfaceLanguage::apply();
    // On a holiday the collapsed notch shows its badge, a text, right after
    // its first frame: the fonts are read meanwhile. Other days the notch
    // shows no text, and the fonts are read when a view first needs them.
    // (After the language: the holiday found is kept, named, for the day.)
    if (Holiday::current()) m_fontPreload = std::make_unique<FontPreload>();

    m_delegate = std::make_unique<AppDelegate>();
    // Like a finished launch: the delegate runs once the event loop is going.
    QMetaObject::invokeMethod(m_delegate.get(), &AppDelegate::applicationDidFinishLaunching,
                              Qt::QueuedConnection);
    // Logout and the service manager ask with a signal: the same orderly
    // end as the menu's quit, so nothing the user changed is lost.
    TerminationSignals termination;
    connect(&termination, &TerminationSignals::requested, this, &QCoreApplication::quit);
    // A lost X server ends the process without either: the last settings
    // are written on that way out too.
    AbruptExit::setLastWrites([] { Platform::get<UserDefaults>().flush(); });
    const int status = exec();
    AbruptExit::setLastWrites({});
    // Windows first, then the services in the reverse order of their start,
    // then the back ends they used.
    m_delegate.reset();
    ServiceRegistry::reset();
    // The last settings are written while the clock and the log still stand.
    Platform::get<UserDefaults>().flush();
    Platform::reset();
    return status;
}
