#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>

#include "support/PrivateBus.h"
#include "support/QtPrinters.h"

namespace {

QStringList activatable() {
    const QDBusReply<QStringList> names =
        QDBusConnection::sessionBus().interface()->activatableServiceNames();
    EXPECT_TRUE(names.isValid()) << names.error().message().toStdString();
    QStringList sorted = names.value();
    sorted.sort();
    return sorted;
}

// The test's bus starts none of the services installed on the machine (a
// portal, a calendar server, a desktop's own), only those the test gives it.
TEST(PrivateBusTest, TheBusStartsOnlyTheServicesTheTestProvides) {
    EXPECT_EQ(activatable(), QStringList{"org.freedesktop.DBus"});
    {
        PrivateBus::ProvidedServices services;
        ASSERT_TRUE(services.provide("org.example.BrimletProbe", "/bin/false"));
        EXPECT_EQ(activatable(), (QStringList{"org.example.BrimletProbe", "org.freedesktop.DBus"}));
    }
    // A test's services go with it.
    EXPECT_EQ(activatable(), QStringList{"org.freedesktop.DBus"});
    EXPECT_EQ(qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"), PrivateBus::kNone);
}

}  // namespace
