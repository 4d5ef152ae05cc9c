#pragma once

#include <QApplication>
#include <memory>

class AppDelegate;
class FontPreload;
class SettingsFileLock;
class SingleInstance;

// The application object: one per process, with the delegate that builds
// everything once launching has finished.
class BrimletApp : public QApplication {
    Q_OBJECT
public:
    BrimletApp(int& argc, char** argv);
    ~BrimletApp() override;

    // Takes the single-instance lock, runs the event loop, returns the exit
    // status. A second Brimlet exits quietly with 0; one whose settings file
    // another session's Brimlet holds says so and exits with 0 too, so that
    // the service manager does not start it again and again.
    int run();

    AppDelegate* delegate() const { return m_delegate.get(); }

private:
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<SettingsFileLock> m_settingsLock;
    std::unique_ptr<FontPreload> m_fontPreload;
    std::unique_ptr<AppDelegate> m_delegate;
};
