#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QProcess>
#include <QRasterWindow>
#include <QTest>
#include <cstdio>

#include "companions/common/CompanionAction.h"
#include "companions/common/FrontChanged.h"
#include "companions/common/KeyStroke.h"
#include "companions/common/WorkTimer.h"
#include "companions/editors/FinalCutBridge.h"
#include "fakes/FakePlatform.h"
#include "platform/Clock.h"
#include "platform/KeySender.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "support/ChildProcesses.h"
#include "support/WindowManager.h"

namespace {

// The peer's window: it prints every key it gets, with its modifiers.
class EchoWindow : public QRasterWindow {
protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
            case Qt::Key_Control:
            case Qt::Key_Shift:
            case Qt::Key_Alt:
            case Qt::Key_Meta:
                return;  // a modifier alone is no stroke
            default:
                std::printf("key %s\n",
                            qPrintable(QKeySequence(event->keyCombination()).toString()));
                std::fflush(stdout);
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(QPoint(), size()), Qt::darkCyan);
    }
};

// Run by the tests below in a process of its own: a small window whose
// class and title come from the environment, as an application's would.
TEST(CompanionPeerWindow, DISABLED_EchoesKeys) {
    QCoreApplication::setApplicationName(qEnvironmentVariable("PEER_CLASS"));
    EchoWindow window;
    window.setTitle(qEnvironmentVariable("PEER_TITLE"));
    window.resize(240, 160);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
    std::printf("ready\n");
    std::fflush(stdout);
    QEventLoop().exec();  // until the test ends this process
}

// A peer application: its window and the keys it got.
class Peer {
public:
    Peer(const QString& windowClass, const QString& title) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("BRIMLET_TEST_PEERS", "none");
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("RESOURCE_NAME", windowClass);
        environment.insert("PEER_CLASS", windowClass);
        environment.insert("PEER_TITLE", title);
        m_process.setProcessEnvironment(environment);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {"--gtest_filter=CompanionPeerWindow.DISABLED_EchoesKeys",
                         "--gtest_also_run_disabled_tests"});
        m_ready = QTest::qWaitFor([this] { return nextLine() == "ready"; }, 20000);
    }
    ~Peer() { ChildProcesses::end(m_process); }

    bool ready() const { return m_ready; }
    qint64 pid() const { return m_process.processId(); }

    // The next key the window got, waiting at most `waitMs` for it; "" when
    // none comes.
    QString nextKey(int waitMs = 5000) {
        QString key;
        (void)QTest::qWaitFor(
            [&] {
                const QString line = nextLine();
                if (line.startsWith("key ")) key = line.mid(4);
                return !key.isEmpty();
            },
            waitMs);
        return key;
    }

private:
    QString nextLine() {
        if (!m_process.canReadLine()) m_process.waitForReadyRead(50);
        return m_process.canReadLine() ? QString::fromUtf8(m_process.readLine()).trimmed()
                                       : QString();
    }

    QProcess m_process;
    bool m_ready = false;
};

// A window manager (openbox) on the test's X server for the whole suite,
// and the real workspace, key sender and clock over fakes of the rest.
class CompanionMachineryX11Test : public WithWindowManager<> {
protected:
    CompanionMachineryX11Test() {
        Platform::install<Clock>(Clock::createDefault());
        Platform::install<Workspace>(Workspace::createDefault());
        Platform::install<KeySender>(KeySender::createDefault());
    }

    Workspace& workspace() { return Platform::get<Workspace>(); }

    bool waitForFront(const Peer& peer) {
        return QTest::qWaitFor(
            [&] {
                const auto front = workspace().frontApplication();
                return front && front->pid == peer.pid();
            },
            5000);
    }

    // Clicks into the middle of the peer's window, as a user would.
    void click(const Peer& peer) {
        const auto windows = workspace().windowsOf(peer.pid());
        ASSERT_TRUE(windows && !windows->isEmpty());
        QProcess xdotool;
        xdotool.start("xdotool", {"mousemove", "--window", QString::number(windows->front().id),
                                  "120", "80", "click", "1"});
        ASSERT_TRUE(xdotool.waitForFinished(5000));
        ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    }

    FakePlatform platform;
};

TEST_F(CompanionMachineryX11Test, TheEditorInFrontIsFollowedAndItsCommandsReachOnlyIt) {
    Peer editor("kdenlive", "Film.kdenlive - Kdenlive");
    ASSERT_TRUE(editor.ready());
    Peer other("Brimlet-notes", "Notatki");
    ASSERT_TRUE(other.ready());
    ASSERT_TRUE(waitForFront(other)) << "the window manager gave the new window the focus";

    int frontSignals = 0;
    QObject context;
    platform.notifications.addObserver(frontChangedNotification, &context,
                                       [&](const Notification&) { ++frontSignals; });
    FinalCutBridge& bridge = FinalCutBridge::shared();
    bridge.start();
    EXPECT_TRUE(bridge.running());
    EXPECT_FALSE(bridge.frontmost());

    click(editor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bridge.frontmost(); }, 5000))
        << "the front change came from the window manager's active window";
    EXPECT_GE(frontSignals, 1);
    EXPECT_EQ(workspace().frontApp()->title, "Film.kdenlive - Kdenlive");

    const auto actions = bridge.actions();
    const CompanionAction undo = actionsForIDs({"undo"}, actions).front();
    bridge.perform(undo);
    EXPECT_EQ(editor.nextKey(), "Ctrl+Z");

    // From behind another window the editor is brought forward first.
    click(other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bridge.frontmost(); }, 5000));
    const CompanionAction redo = actionsForIDs({"redo"}, actions).front();
    bridge.perform(redo);
    EXPECT_EQ(editor.nextKey(), "Ctrl+Shift+Z");
    EXPECT_TRUE(bridge.frontmost());
    EXPECT_TRUE(bridge.keyNotice().isEmpty());
}

TEST_F(CompanionMachineryX11Test, KeysGoOnlyToTheWindowOfTheirProcess) {
    Peer first("Brimlet-first", "Pierwsze");
    ASSERT_TRUE(first.ready());
    Peer second("Brimlet-second", "Drugie");
    ASSERT_TRUE(second.ready());
    ASSERT_TRUE(waitForFront(second));

    EXPECT_TRUE(sendKeyStroke(11, Modifier::command, first.pid()));
    EXPECT_EQ(first.nextKey(), "Ctrl+B");
    ASSERT_TRUE(waitForFront(first));

    // A process without a window cannot be brought forward: nothing is typed.
    EXPECT_FALSE(sendKeyStroke(0, 0, QCoreApplication::applicationPid()));
    EXPECT_TRUE(sendKeyStroke(1, 0, second.pid()));
    EXPECT_EQ(second.nextKey(), "S") << "the refused key reached no one before this one";
    EXPECT_TRUE(sendKeyStroke(2, 0, first.pid()));
    EXPECT_EQ(first.nextKey(), "D") << "nothing came to the window in front meanwhile";
}

// Typing into a notch field makes one of our own windows the active one:
// the editor stays the application in front, so its pin and its work timer
// carry on, and nothing is signalled when the user goes back to it.
TEST_F(CompanionMachineryX11Test, OurOwnActiveWindowLeavesTheEditorInFront) {
    Peer editor("kdenlive", "Film.kdenlive - Kdenlive");
    ASSERT_TRUE(editor.ready());
    ASSERT_TRUE(waitForFront(editor));
    int frontSignals = 0;
    QObject context;
    platform.notifications.addObserver(frontChangedNotification, &context,
                                       [&](const Notification&) { ++frontSignals; });
    FinalCutBridge& bridge = FinalCutBridge::shared();
    bridge.start();
    ASSERT_TRUE(bridge.frontmost());
    // The start's own: the editor came to the front, and is told again once
    // the notch windows are up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frontSignals == 2; }, 10000));
    frontSignals = 0;

    EchoWindow field;
    field.resize(200, 40);
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    QProcess xdotool;
    xdotool.start("xdotool", {"mousemove", "--window", QString::number(field.winId()), "20", "20",
                              "click", "1"});
    ASSERT_TRUE(xdotool.waitForFinished(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field.isActive(); }, 5000));
    workspace().recheck();  // whatever the window manager announced is read by now
    EXPECT_TRUE(bridge.frontmost());
    EXPECT_EQ(workspace().frontApplication()->pid, editor.pid());
    EXPECT_TRUE(finalCutWorkTimer().active()) << "the work timer counts on";

    click(editor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !field.isActive(); }, 5000));
    workspace().recheck();
    EXPECT_TRUE(bridge.frontmost());
    EXPECT_EQ(frontSignals, 0);
}

// A player without a media player of its own on the bus takes the media
// keys only in its window: the key brings it forward, and then the window the
// user was typing in gets the keyboard back, so that the next key typed goes
// there and not to the player.
TEST_F(CompanionMachineryX11Test, AMediaKeyForAPlayerGivesTheKeyboardBack) {
    Peer player("mpv", "film.mkv - mpv");
    ASSERT_TRUE(player.ready());
    Peer terminal("XTerm", "user@host: ~");
    ASSERT_TRUE(terminal.ready());
    ASSERT_TRUE(waitForFront(terminal));
    KeySender& keys = Platform::get<KeySender>();
    const auto type = [](const char* key) {
        QProcess xdotool;
        xdotool.start("xdotool", {"key", key});
        ASSERT_TRUE(xdotool.waitForFinished(5000));
        ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    };

    for (const auto& [key, name] : {std::pair(KeySender::MediaKey::playPause, "Media Play"),
                                    std::pair(KeySender::MediaKey::next, "Media Next")}) {
        ASSERT_TRUE(keys.postMediaKeyTo(player.pid(), key, 2));
        EXPECT_EQ(player.nextKey(), name);
        ASSERT_TRUE(waitForFront(terminal)) << "the keyboard went back to the terminal";
        type("a");
        EXPECT_EQ(terminal.nextKey(), "A") << "the user's next key reached the terminal";
    }
    EXPECT_EQ(player.nextKey(300), "") << "the player got the media keys and nothing else";

    // With the player in front already, it keeps the keyboard.
    click(player);
    ASSERT_TRUE(waitForFront(player));
    ASSERT_TRUE(keys.postMediaKeyTo(player.pid(), KeySender::MediaKey::playPause, 2));
    EXPECT_EQ(player.nextKey(), "Media Play");
    type("b");
    EXPECT_EQ(player.nextKey(), "B");
    EXPECT_EQ(terminal.nextKey(300), "");

    // A process without a window gets nothing, and the keyboard stays.
    EXPECT_FALSE(
        keys.postMediaKeyTo(QCoreApplication::applicationPid(), KeySender::MediaKey::next, 0.3));
    type("c");
    EXPECT_EQ(player.nextKey(), "C");
}

}  // namespace
