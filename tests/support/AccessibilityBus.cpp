#include "support/AccessibilityBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTest>

#include "support/ChildProcesses.h"
#include "support/TestSession.h"

void AccessibilityBusTest::SetUp() {
    const QString session = TestSession::startPrivateBus();
    ASSERT_FALSE(session.isEmpty());
    m_launcher.start("/usr/libexec/at-spi-bus-launcher", {"--launch-immediately"});
    // Each test has a bus of its own: a connection named once for the whole
    // program would still talk to the first test's bus.
    m_busName = "atspi-test:" + session;
    QDBusConnection bus = QDBusConnection::connectToBus(session, m_busName);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return bus.interface()->isServiceRegistered("org.a11y.Bus"); }, 10000));
    const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(
        "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    // This process's own session bus was settled before the private one
    // started: the readers are told the accessibility bus directly.
    qputenv("AT_SPI_BUS_ADDRESS", reply.arguments().value(0).toString().toLocal8Bit());
}

void AccessibilityBusTest::TearDown() {
    for (QProcess* process : {&m_peer, &m_launcher}) ChildProcesses::end(*process);
    qunsetenv("AT_SPI_BUS_ADDRESS");
    if (!m_busName.isEmpty()) QDBusConnection::disconnectFromBus(m_busName);
}

void AccessibilityBusTest::startPeer(const QString& filter) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("AT_SPI_BUS_ADDRESS");  // found through the session bus
    environment.insert("BRIMLET_TEST_PEERS", "none");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    m_peer.setProcessEnvironment(environment);
    m_peer.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=" + filter, "--gtest_also_run_disabled_tests"});
    QByteArray output;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            output += m_peer.readAllStandardOutput();
            return output.contains("ready\n");
        },
        20000))
        << output.toStdString();
}
