#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <atomic>
#include <thread>

#include "platform/Mouse.h"
#include "platform/Workspace.h"
#include "platform/linux/X11Connection.h"
#include "support/GuiLiveness.h"
#include "support/XdoTool.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Sets (or, with no windows, removes) a 32-bit property of the root window as
// a window manager would.
void setRootWindows(const char* property, const QStringList& windowIds) {
    QProcess xprop;
    if (windowIds.isEmpty())
        xprop.start("xprop", {"-root", "-remove", property});
    else
        xprop.start("xprop",
                    {"-root", "-f", property, "32i", "-set", property, windowIds.join(',')});
    ASSERT_TRUE(xprop.waitForFinished(5000));
    ASSERT_EQ(xprop.exitCode(), 0) << xprop.readAllStandardError().toStdString();
}

void xprop(const QStringList& arguments) {
    QProcess xprop;
    xprop.start("xprop", arguments);
    ASSERT_TRUE(xprop.waitForFinished(5000));
    ASSERT_EQ(xprop.exitCode(), 0) << xprop.readAllStandardError().toStdString();
}

// A window of the app itself, shown: its id.
QString ownWindow(QWindow& window, QSize size = {80, 30}) {
    window.resize(size);
    window.show();
    QCoreApplication::processEvents();
    return QString::number(window.winId());
}

// A window of this test standing in for another application's: it names
// the process that runs the test as its owner.
QString foreignWindow(QWindow& window) {
    const QString id = ownWindow(window, {100, 100});
    xprop(
        {"-id", id, "-f", "_NET_WM_PID", "32c", "-set", "_NET_WM_PID", QString::number(getppid())});
    return id;
}

TEST(X11WorkspaceTest, FollowsTheActiveWindowAndTheClientList) {
    auto workspace = Workspace::createDefault();
    QWindow window;
    const QString id = foreignWindow(window);

    QSignalSpy launched(workspace.get(), &Workspace::applicationLaunched);
    setRootWindows("_NET_CLIENT_LIST", {id});
    ASSERT_TRUE(launched.wait(5000));
    const auto app = launched.at(0).at(0).value<RunningApplication>();
    EXPECT_EQ(app.pid, getppid());
    EXPECT_FALSE(app.bundleId.isEmpty());

    QSignalSpy front(workspace.get(), &Workspace::frontApplicationChanged);
    setRootWindows("_NET_ACTIVE_WINDOW", {id});
    ASSERT_TRUE(front.wait(5000));
    ASSERT_TRUE(workspace->frontApplication().has_value());
    EXPECT_EQ(workspace->frontApplication()->pid, getppid());

    // The front window takes another class, as LibreOffice's start centre
    // does when it opens a document: it is that application from then on.
    QSignalSpy launchedAgain(workspace.get(), &Workspace::applicationLaunched);
    ASSERT_EQ(QProcess::execute("xdotool", {"set_window", "--classname", "libreoffice", "--class",
                                            "libreoffice-writer", id}),
              0);
    ASSERT_TRUE(launchedAgain.wait(5000));
    EXPECT_EQ(launchedAgain.at(0).at(0).value<RunningApplication>().windowClass,
              "libreoffice-writer");
    ASSERT_TRUE(workspace->frontApplication().has_value());
    EXPECT_EQ(workspace->frontApplication()->windowClass, "libreoffice-writer");
    EXPECT_EQ(workspace->runningApplications().size(), 1) << "the old class is gone";

    // A second window of the same application is no launch, but a change of
    // its windows.
    QWindow second;
    const QString secondId = foreignWindow(second);
    ASSERT_EQ(QProcess::execute("xdotool", {"set_window", "--classname", "libreoffice", "--class",
                                            "libreoffice-writer", secondId}),
              0);
    QSignalSpy windows(workspace.get(), &Workspace::windowsChanged);
    setRootWindows("_NET_CLIENT_LIST", {id, secondId});
    ASSERT_TRUE(windows.wait(5000));
    EXPECT_EQ(launchedAgain.size(), 1);

    QSignalSpy terminated(workspace.get(), &Workspace::applicationTerminated);
    setRootWindows("_NET_CLIENT_LIST", {});
    ASSERT_TRUE(terminated.wait(5000));
    EXPECT_EQ(windows.size(), 2);
}

// Typing into one of our own windows (a notch field) leaves the application
// the user works in as the one in front, until its last window goes.
TEST(X11WorkspaceTest, OurOwnWindowsAreNeverTheApplicationInFront) {
    auto workspace = Workspace::createDefault();
    QWindow editor;
    const QString editorId = foreignWindow(editor);
    QWindow own;
    const QString ownId = ownWindow(own);
    setRootWindows("_NET_CLIENT_LIST", {editorId, ownId});

    QSignalSpy front(workspace.get(), &Workspace::frontApplicationChanged);
    setRootWindows("_NET_ACTIVE_WINDOW", {editorId});
    ASSERT_TRUE(front.wait(5000));
    ASSERT_TRUE(workspace->frontApplication().has_value());
    EXPECT_EQ(workspace->frontApplication()->pid, getppid());

    setRootWindows("_NET_ACTIVE_WINDOW", {ownId});
    // The editor's new title comes after: by then our window was seen.
    xprop({"-id", editorId, "-f", "_NET_WM_NAME", "8u", "-set", "_NET_WM_NAME", "Film"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return front.size() == 2; }, 5000));
    ASSERT_TRUE(workspace->frontApp().has_value());
    EXPECT_EQ(workspace->frontApp()->app.pid, getppid());
    EXPECT_EQ(workspace->frontApp()->title, "Film");

    // The editor closes its last window while ours is active.
    setRootWindows("_NET_CLIENT_LIST", {ownId});
    ASSERT_TRUE(QTest::qWaitFor([&] { return front.size() == 3; }, 5000));
    EXPECT_FALSE(workspace->frontApplication().has_value());
    EXPECT_EQ(front.size(), 3);
}

// While the focus passes from a window to one of ours, the window manager
// may let none be active for a moment: the application stays in front, and
// only a moment with none that lasts leaves none in front.
TEST(X11WorkspaceTest, AMomentWithNoActiveWindowKeepsTheApplicationInFront) {
    auto workspace = Workspace::createDefault();
    QWindow editor;
    const QString editorId = foreignWindow(editor);
    QWindow own;
    const QString ownId = ownWindow(own);
    setRootWindows("_NET_CLIENT_LIST", {editorId, ownId});
    QSignalSpy front(workspace.get(), &Workspace::frontApplicationChanged);
    setRootWindows("_NET_ACTIVE_WINDOW", {editorId});
    ASSERT_TRUE(front.wait(5000));
    front.clear();

    // The workspace listens first: once this test has seen the moment with
    // no active window, so has the workspace.
    X11Connection* x = X11Connection::shared();
    bool noneSeen = false;
    QObject context;
    x->addListener(&context, [&](const XEvent& event) {
        if (event.type == PropertyNotify && event.xproperty.window == x->root() &&
            event.xproperty.atom == x->atom("_NET_ACTIVE_WINDOW") &&
            event.xproperty.state == PropertyDelete)
            noneSeen = true;
    });
    // Set here rather than by a tool the test starts, which may take longer
    // to start than a window manager takes to pass the focus.
    const Atom active = x->atom("_NET_ACTIVE_WINDOW");
    XDeleteProperty(x->display(), x->root(), active);
    x->flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return noneSeen; }, 5000));
    const unsigned long ownWindow = own.winId();
    XChangeProperty(x->display(), x->root(), active, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&ownWindow), 1);
    x->flush();
    QTest::qWait(500);  // well past the moment the workspace lets pass
    EXPECT_EQ(front.size(), 0);
    ASSERT_TRUE(workspace->frontApplication().has_value());
    EXPECT_EQ(workspace->frontApplication()->pid, getppid());

    setRootWindows("_NET_ACTIVE_WINDOW", {});
    ASSERT_TRUE(front.wait(5000));
    EXPECT_FALSE(workspace->frontApplication().has_value());
}

// A dialog in front is the application of the window it is transient for,
// as LibreOffice's dialogs are, which name a class of their own, and its
// document is that window's; a window of another process over it is not.
TEST(X11WorkspaceTest, ADialogInFrontIsTheApplicationOfItsWindow) {
    struct Case {
        const char* what;
        bool sameProcess;
        QString windowClass;
        QString title;
        qsizetype running;
    };
    const QList<Case> cases = {
        {"the document's own dialog", true, "libreoffice-writer", "Raport.odt - LibreOffice Writer",
         1},
        {"another process's window over it", false, "Soffice", "Znajdź i zamień", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto workspace = Workspace::createDefault();
        QWindow document;
        const QString documentId = foreignWindow(document);
        ASSERT_EQ(QProcess::execute("xdotool", {"set_window", "--classname", "libreoffice",
                                                "--class", "libreoffice-writer", documentId}),
                  0);
        xprop({"-id", documentId, "-f", "_NET_WM_NAME", "8u", "-set", "_NET_WM_NAME",
               "Raport.odt - LibreOffice Writer"});
        QWindow dialog;
        dialog.setFlags(Qt::Dialog);
        dialog.setTransientParent(&document);
        const QString dialogId = foreignWindow(dialog);
        if (!c.sameProcess)
            xprop({"-id", dialogId, "-f", "_NET_WM_PID", "32c", "-set", "_NET_WM_PID", "1"});
        ASSERT_EQ(QProcess::execute("xdotool", {"set_window", "--classname", "soffice", "--class",
                                                "Soffice", dialogId}),
                  0);
        xprop({"-id", dialogId, "-f", "_NET_WM_NAME", "8u", "-set", "_NET_WM_NAME",
               "Znajdź i zamień"});

        setRootWindows("_NET_CLIENT_LIST", {documentId, dialogId});
        setRootWindows("_NET_ACTIVE_WINDOW", {dialogId});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return workspace->frontApp() && workspace->frontApp()->title == c.title; },
            5000));
        EXPECT_EQ(workspace->frontApp()->app.windowClass, c.windowClass);
        EXPECT_EQ(workspace->runningApplications().size(), c.running);
        setRootWindows("_NET_ACTIVE_WINDOW", {});
        setRootWindows("_NET_CLIENT_LIST", {});
    }
}

// A dialog that no window of its application owns (a question box shown
// without a parent: transient for the root, or only typed a dialog) is told
// as one, for its title names no document.
TEST(X11WorkspaceTest, ADialogThatNoWindowOfItsApplicationOwnsIsToldAsOne) {
    const struct {
        const char* what;
        const char* property;  // set on the window as its kind of dialog, if any
        bool dialog;
    } cases[] = {
        {"a document window", nullptr, false},
        {"transient for the root", "WM_TRANSIENT_FOR", true},
        {"typed a dialog", "_NET_WM_WINDOW_TYPE", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto workspace = Workspace::createDefault();
        QWindow window;
        const QString id = foreignWindow(window);
        xprop(
            {"-id", id, "-f", "_NET_WM_NAME", "8u", "-set", "_NET_WM_NAME", "Pytanie — Kdenlive"});
        if (c.property) {
            Display* display = X11Connection::openDisplay();
            const Atom property = XInternAtom(display, c.property, False);
            const bool transient = property == XA_WM_TRANSIENT_FOR;
            const unsigned long value =
                transient ? DefaultRootWindow(display)
                          : XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
            XChangeProperty(display, window.winId(), property, transient ? XA_WINDOW : XA_ATOM, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
            XSync(display, False);
            XCloseDisplay(display);
        }
        setRootWindows("_NET_CLIENT_LIST", {id});
        setRootWindows("_NET_ACTIVE_WINDOW", {id});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return workspace->frontApp() &&
                       workspace->frontApp()->title == "Pytanie — Kdenlive";
            },
            5000));
        EXPECT_EQ(workspace->frontApp()->dialog, c.dialog);
        setRootWindows("_NET_ACTIVE_WINDOW", {});
        setRootWindows("_NET_CLIENT_LIST", {});
    }
}

// A look again finds an active window that changed while its announcement
// was not read.
TEST(X11WorkspaceTest, ARecheckFindsTheActiveWindowWithoutItsAnnouncement) {
    QWindow window;
    const QString id = foreignWindow(window);
    setRootWindows("_NET_CLIENT_LIST", {id});
    setRootWindows("_NET_ACTIVE_WINDOW", {});
    auto workspace = Workspace::createDefault();
    ASSERT_FALSE(workspace->frontApplication().has_value());

    setRootWindows("_NET_ACTIVE_WINDOW", {id});  // no event loop runs meanwhile
    workspace->recheck();
    ASSERT_TRUE(workspace->frontApplication().has_value());
    EXPECT_EQ(workspace->frontApplication()->pid, getppid());
}

// A program that shows its progress in its title (a terminal, a download)
// changes it as fast as it can: the main thread stays free meanwhile, and
// the last title is the one the workspace tells.
TEST(X11WorkspaceTest, ATitleChangedInATightLoopLeavesTheMainThreadFree) {
    auto workspace = Workspace::createDefault();
    QWindow window;
    const QString id = foreignWindow(window);
    setRootWindows("_NET_CLIENT_LIST", {id});
    setRootWindows("_NET_ACTIVE_WINDOW", {id});
    ASSERT_TRUE(QTest::qWaitFor([&] { return workspace->frontApp().has_value(); }, 5000));

    std::atomic<bool> flooded = false;
    std::thread program([&flooded, window = window.winId()] {
        Display* display = X11Connection::openDisplay();
        const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
        const auto setTitle = [&](const QByteArray& title) {
            XChangeProperty(display, window, name, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(title.constData()),
                            int(title.size()));
        };
        QElapsedTimer elapsed;
        elapsed.start();
        for (int n = 0; elapsed.elapsed() < 6000; ++n) {
            setTitle("Pobieranie " + QByteArray::number(n % 1000 / 10.0, 'f', 1) + " %");
            // As fast as the server takes them, never more than it can.
            if (n % 100 == 0) XSync(display, False);
        }
        setTitle("Pobrano");
        XSync(display, False);
        XCloseDisplay(display);
        flooded = true;
    });
    GuiLiveness liveness;
    const bool done = QTest::qWaitFor([&] { return flooded.load(); }, 20000);
    program.join();
    ASSERT_TRUE(done);
    EXPECT_LT(liveness.worstDelay(), std::chrono::milliseconds(3000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return workspace->frontApp() && workspace->frontApp()->title == "Pobrano"; }, 5000))
        << (workspace->frontApp() ? workspace->frontApp()->title.toStdString() : "no front");
}

TEST(X11MouseTest, ReadsThePointerOfTheWholeDesktop) {
    auto mouse = Mouse::createDefault();
    // xdotool's warp has reached the server once it exits (Qt's own warp is
    // only flushed, and the back end reads on a connection of its own).
    xdotool({"mousemove", "321", "123"});
    EXPECT_EQ(mouse->location().toPoint(), QPoint(321, 123));
    EXPECT_EQ(mouse->pressedButtons(), Qt::NoButton);

    // Where the pointer is and what it holds, read in one question.
    xdotool({"mousemove", "40", "70", "mousedown", "1"});
    const Mouse::Reading held = mouse->read();
    xdotool({"mouseup", "1"});
    EXPECT_EQ(held.location.toPoint(), QPoint(40, 70));
    EXPECT_EQ(held.buttons, Qt::LeftButton);
    EXPECT_EQ(mouse->read().buttons, Qt::NoButton);
}

}  // namespace
