#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <cstdio>

#include "platform/linux/AtspiSelection.h"
#include "support/TestSession.h"

namespace {

// Run by the test below in a process of its own: a window whose line edit
// has the focus and part of its text selected, as a user would leave it.
TEST(AccessibleWindow, DISABLED_ShowsASelection) {
    QLineEdit edit;
    edit.setText("Ala ma kota");
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit, 10000));
    edit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit, 10000));
    edit.setFocus();
    edit.setSelection(4, 2);
    std::printf("ready\n");
    std::fflush(stdout);
    QEventLoop().exec();  // until the test ends this process
}

// A private session bus with the session's accessibility bus launcher on it,
// which starts the accessibility bus and its registry.
class AtspiSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString session = TestSession::startPrivateBus();
        ASSERT_FALSE(session.isEmpty());
        m_launcher.start("/usr/libexec/at-spi-bus-launcher", {"--launch-immediately"});
        QDBusConnection bus = QDBusConnection::connectToBus(session, "atspi-test");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return bus.interface()->isServiceRegistered("org.a11y.Bus"); }, 10000));
        const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
        // This process's own session bus was settled before the private one
        // started: the reader is told the accessibility bus directly.
        qputenv("AT_SPI_BUS_ADDRESS", reply.arguments().value(0).toString().toLocal8Bit());
    }
    void TearDown() override {
        for (QProcess* process : {&m_window, &m_launcher}) {
            process->terminate();
            if (!process->waitForFinished(5000)) process->kill();
        }
        qunsetenv("AT_SPI_BUS_ADDRESS");
    }

    // Starts the window above in an accessible application of its own.
    void showWindow() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("AT_SPI_BUS_ADDRESS");  // found through the session bus
        environment.insert("BRIMLET_TEST_PEERS", "none");
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        m_window.setProcessEnvironment(environment);
        m_window.start(QCoreApplication::applicationFilePath(),
                       {"--gtest_filter=AccessibleWindow.DISABLED_ShowsASelection",
                        "--gtest_also_run_disabled_tests"});
        QByteArray output;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                output += m_window.readAllStandardOutput();
                return output.contains("ready\n");
            },
            20000))
            << output.toStdString();
    }

    QProcess m_launcher;
    QProcess m_window;
};

TEST_F(AtspiSelectionTest, ReadsTheSelectionOfTheFocusedObject) {
    EXPECT_FALSE(AtspiSelection::read(QDeadlineTimer(1000)).found);  // nobody takes part yet
    showWindow();
    AtspiSelection::Answer answer;
    // The application registers with the registry as it starts.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            answer = AtspiSelection::read(QDeadlineTimer(1000));
            return answer.found;
        },
        20000));
    EXPECT_EQ(answer.text, "ma");
}

}  // namespace
