#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

struct RunningApplication {
    QString name;
    QString bundleId;  // desktop entry id, else the window class
    qint64 pid = 0;
    // WM_CLASS of its window: the class, then the instance (initialised so
    // that lists of the fields above may leave them out).
    QString windowClass{};
    QString windowInstance{};

    bool operator==(const RunningApplication&) const = default;
};
Q_DECLARE_METATYPE(RunningApplication)

// The application in front with its active window.
struct FrontApp {
    RunningApplication app;
    quint64 window = 0;
    QString title;
    bool fullScreen = false;
    // The window is a dialog or another transient window that no window of
    // its application owns (a question box shown without a parent): its
    // title names no document.
    bool dialog = false;

    bool operator==(const FrontApp&) const = default;
};

// One top-level window of an application, as the window manager lists it.
struct AppWindow {
    enum class Type {
        Standard,  // a normal window, or one that names no type
        Other,     // dialogs, tool palettes, splash screens, menus
    };
    quint64 id = 0;
    Type type = Type::Standard;

    bool operator==(const AppWindow&) const = default;
};

// The applications of the session and the one in front.
class Workspace : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<Workspace> createDefault();

    virtual std::optional<RunningApplication> frontApplication() const = 0;
    virtual std::optional<FrontApp> frontApp() const = 0;
    // The windows of a process in the window manager's order; none when the
    // window list cannot be read.
    virtual std::optional<QList<AppWindow>> windowsOf(qint64 pid) const = 0;
    // Asks the window manager to bring a window of the process to the front.
    // False when the process has no window to bring.
    virtual bool activate(qint64 pid) = 0;
    // Shows the file selected in the file manager, else its folder in a
    // program that shows folders. When neither can, `failed` is called on
    // this thread, while `context` lives, with the reason in Polish.
    virtual bool revealFile(const QString& path, QObject* context = nullptr,
                            std::function<void(const QString&)> failed = {}) = 0;
    virtual QList<RunningApplication> runningApplications() const = 0;
    virtual bool openUrl(const QUrl& url) = 0;
    // Opens the folder in a program that shows folders; the reason, in
    // Polish, when there is none or it did not start.
    virtual std::optional<QString> openFolder(const QString& path) = 0;
    // Hands the address to the running application of the process, as its
    // own command line would, with the process's profile and flags; false
    // when that cannot be done. Reads the process's command line: may be
    // called from any thread, and better not from the main one.
    virtual bool openUrlWith(const QUrl& url, qint64 pid) = 0;
    // The installed application that opens URLs of this kind, if any.
    virtual std::optional<QString> applicationForUrl(const QUrl& url) const = 0;
    virtual bool launchApplication(const QString& bundleId) = 0;
    // Looks again at the active window, in case the window manager changed
    // it without announcing it, and announces the change: one property read.
    virtual void recheck() = 0;

    // Application bundles are the files that describe installed
    // applications: desktop entry files here.
    // Starts the application of the bundle, or brings it to the front when it runs.
    virtual bool openApplication(const QUrl& bundleUrl) = 0;
    // The icon and the name that the bundle at this path shows under.
    virtual QIcon icon(const QString& bundlePath) const = 0;
    virtual QString displayName(const QString& bundlePath) const = 0;

signals:
    // The application in front changed, or its active window: another
    // window, its title or its full-screen state.
    void frontApplicationChanged();
    void applicationLaunched(const RunningApplication& app);
    void applicationTerminated(const RunningApplication& app);
    // A window opened or closed: what `windowsOf` answers may have changed.
    void windowsChanged();
};
