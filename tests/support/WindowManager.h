#pragma once

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRasterWindow>
#include <QTemporaryDir>
#include <memory>

#include "platform/linux/X11Connection.h"
#include "support/ChildProcesses.h"
#include "support/WaitFor.h"

// A window manager on the test's X server for as long as it lives: openbox,
// or KWin, whose focus-stealing prevention keeps a window from taking the
// keyboard without the user's click behind it. KWin runs without a
// compositor, with a configuration folder of its own (its defaults), and
// without a session bus: it needs none to manage windows.
//
// It counts as started once it frames windows: a window manager announces
// itself on the root window before its start-up is over, and a window that
// asks to be mapped in between can stay unmapped for good. So a probe window
// asks again until the window manager has put its frame around it.
class WindowManager {
public:
    enum Kind { Openbox, KWin };

    explicit WindowManager(Kind kind = Openbox) {
        if (kind == KWin) {
            if (!m_home.isValid()) return;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("KWIN_COMPOSE", "N");
            for (const char* variable :
                 {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
                environment.insert(variable, m_home.path());
            m_process.setProcessEnvironment(environment);
            m_process.start("kwin_x11", {"--replace"});
        } else {
            m_process.start("openbox", {"--sm-disable"});
        }
        X11Connection* x = X11Connection::shared();
        if (!m_process.waitForStarted() || !waitFor([x] {
                return !x->cardinalProperty(x->root(), x->atom("_NET_SUPPORTING_WM_CHECK")).empty();
            }))
            return;
        QRasterWindow probe;
        probe.setGeometry(0, 0, 10, 10);
        started = waitFor([&] {
            probe.hide();
            probe.show();
            const QDeadlineTimer retry(250);
            while (!framed(x, probe.winId()) && !retry.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            return framed(x, probe.winId());
        });
    }
    ~WindowManager() { ChildProcesses::end(m_process); }
    bool started = false;

private:
    // Whether a window manager has put its frame around `window`.
    static bool framed(X11Connection* x, WId window) {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(x->display(), window, &root, &parent, &children, &count)) return false;
        if (children) XFree(children);
        return parent != root;
    }

    QTemporaryDir m_home;
    QProcess m_process;
};

// A test suite whose tests all run under one window manager.
template <class Base = testing::Test>
class WithWindowManager : public Base {
protected:
    static void SetUpTestSuite() {
        s_windowManager = std::make_unique<WindowManager>();
        ASSERT_TRUE(s_windowManager->started);
    }
    static void TearDownTestSuite() { s_windowManager.reset(); }

private:
    static inline std::unique_ptr<WindowManager> s_windowManager;
};
