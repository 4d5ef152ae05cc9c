#include "support/AccessibilityBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QTest>

#include "support/ChildProcesses.h"
#include "support/PrivateBus.h"
#include "support/TestSession.h"

namespace {

constexpr char kRegistryProgram[] = "/usr/libexec/at-spi2-registryd";

}  // namespace

void AccessibilityBusTest::SetUp() {
    const QString session = TestSession::startPrivateBus();
    ASSERT_FALSE(session.isEmpty());
    ASSERT_TRUE(QFile::exists(kRegistryProgram)) << "at-spi2-core is not installed";
    // The accessibility bus as the desktop's launcher starts it, with the
    // tests' configuration: it starts the registry and nothing else.
    const QString config =
        PrivateBus::configFile("accessibility", {{"org.a11y.atspi.Registry", kRegistryProgram}});
    ASSERT_FALSE(config.isEmpty());
    m_bus.start("dbus-daemon", {"--config-file=" + config, "--nofork", "--print-address=1"});
    QByteArray address;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            address += m_bus.readAllStandardOutput();
            return address.contains('\n') || m_bus.state() == QProcess::NotRunning;
        },
        10000));
    address = address.trimmed();
    ASSERT_FALSE(address.isEmpty()) << "the accessibility bus does not start";
    qputenv("AT_SPI_BUS_ADDRESS", address);
    // The registry finds the bus that starts it as every reader does.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    const QString name = "atspi-test:" + address;
    QDBusMessage update =
        QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus", "UpdateActivationEnvironment");
    update << QVariant::fromValue(QMap<QString, QString>{{"AT_SPI_BUS_ADDRESS", address}});
    const QDBusMessage updated = QDBusConnection::connectToBus(address, name).call(update);
    QDBusConnection::disconnectFromBus(name);
    ASSERT_EQ(updated.type(), QDBusMessage::ReplyMessage) << updated.errorMessage().toStdString();
    // Each test has a bus of its own: a connection named once for the whole
    // program would still talk to the first test's bus.
    m_sessionName = "atspi-launcher:" + session;
    QDBusConnection bus = QDBusConnection::connectToBus(session, m_sessionName);
    m_launcher = std::make_unique<AccessibilityBusLauncher>(QString::fromLocal8Bit(address));
    ASSERT_TRUE(bus.registerObject("/org/a11y/bus", m_launcher.get(),
                                   QDBusConnection::ExportScriptableSlots));
    ASSERT_TRUE(bus.registerService("org.a11y.Bus"));
}

void AccessibilityBusTest::TearDown() {
    for (QProcess* process : {&m_peer, &m_bus}) ChildProcesses::end(*process);
    qunsetenv("AT_SPI_BUS_ADDRESS");
    if (!m_sessionName.isEmpty()) QDBusConnection::disconnectFromBus(m_sessionName);
    m_launcher.reset();
}

void AccessibilityBusTest::startPeer(const QString& filter) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt 6.4 reads the variable before it listens for the bus, and would
    // never take part.
    environment.remove("AT_SPI_BUS_ADDRESS");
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
