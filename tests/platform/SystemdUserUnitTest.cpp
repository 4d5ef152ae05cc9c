#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/linux/SystemdKeepAliveUnit.h"

namespace {

// Against the user's own service manager, where this machine runs one: the
// unit starts the program, starts it again after a failure status and leaves
// it ended after a clean exit.
TEST(SystemdUserUnitTest, TheUserManagerStartsTheUnitAndRestartsItAfterAFailure) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered("org.freedesktop.systemd1"))
        GTEST_SKIP() << "no systemd user manager on this machine's session bus";

    QTemporaryDir dir;
    const QString runs = dir.filePath("runs");
    const QString program = dir.filePath("program");
    {
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first run fails, the second ends cleanly.
        file.write(QString("#!/bin/sh\necho \"$BRIMLET_KEEPALIVE\" >> '%1'\n"
                           "[ $(wc -l < '%1') -ge 2 ] && exit 0\nexit 1\n")
                       .arg(runs)
                       .toUtf8());
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    SystemdKeepAliveUnit unit(
        program, QString("brimlet-test-%1.service").arg(QCoreApplication::applicationPid()));
    ASSERT_FALSE(unit.registerService());

    std::optional<std::optional<QString>> answer;
    unit.start(qApp, [&](std::optional<QString> error) { answer = error; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
    EXPECT_EQ(*answer, std::nullopt);

    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile file(runs);
            return file.open(QIODevice::ReadOnly) && file.readAll() == "1\n1\n";
        },
        15000));
    EXPECT_FALSE(unit.unregisterService());
}

}  // namespace
