/*
 * Checks how the Wi-Fi interface and the name of its network are read from NetworkManager, and
 * that its later changes are noticed. A mocked NetworkManager on the session bus is given devices
 * and access points through its template's methods, and the link is compared with what was set up.
 * Some tests make a new link for each look, one keeps a link and expects it to follow, and the
 * last makes a watch before the service exists.
 */
#include <gtest/gtest.h>

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

#include "platform/linux/LinuxNetworkLink.h"
#include "platform/linux/NetworkManagerWatch.h"
#include "support/DBusMock.h"

namespace {

constexpr char kManager[] = "/org/freedesktop/NetworkManager";

class NetworkManagerLinkTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(nm.isRunning()); }
    // Nothing in the fixture creates "route" or "net" under the temporary folder, so the Wi-Fi
    // details have to come over the bus. Each call gives a new link with nothing remembered from
    // an earlier one.
    LinuxNetworkLink link() {
        return LinuxNetworkLink(dir.filePath("route"), dir.filePath("net"),
                                QDBusConnection::sessionBus());
    }
    // Returns the object path of the new device, or an empty string if the mock answered with an
    // error.
    QString addWifi(const QString& interface) {
        return nm.mock(kManager, "AddWiFiDevice", {"wifi0", interface, 100})
            .arguments()
            .value(0)
            .toString();
    }
    QString addAccessPoint(const QString& device, const QString& ssid) {
        // The u suffixes and the uchar fix the D-Bus types of the arguments. Plain ints would go
        // out as signed 32-bit numbers and not match the method's signature.
        const QDBusMessage added = nm.mock(kManager, "AddAccessPoint",
                                           {device, "ap0", ssid, "00:11:22:33:44:55", 2u, 5180u,
                                            54000u, QVariant::fromValue<uchar>(80), 1u});
        EXPECT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();
        return added.arguments().value(0).toString();
    }
    // The value goes out as a D-Bus variant holding an object path; as a bare string it would give
    // the property the wrong type.
    static QVariant path(const QString& path) {
        return QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusObjectPath(path))));
    }

    QTemporaryDir dir;
    DBusMock nm{"networkmanager", "org.freedesktop.NetworkManager"};
};

TEST_F(NetworkManagerLinkTest, WifiInterfaceAndTheNetworkItIsOn) {
    // The wired device is there to be passed over: the link must name the wireless one.
    nm.mock(kManager, "AddEthernetDevice", {"eth", "enp3s0", 100});
    const QString device = addWifi("wlp2s0");
    // The interface is known before it has joined a network, and the name is then missing, not
    // empty.
    EXPECT_EQ(link().linkState().wifi, (WifiInterface{"wlp2s0", std::nullopt}));

    const QString ap = addAccessPoint(device, "Dom 5G");
    const QDBusMessage set =
        nm.mock(device, "AddProperty",
                {"org.freedesktop.NetworkManager.Device.Wireless", "ActiveAccessPoint", path(ap)});
    ASSERT_EQ(set.type(), QDBusMessage::ReplyMessage) << set.errorMessage().toStdString();
    EXPECT_EQ(link().linkState().wifi, (WifiInterface{"wlp2s0", QString("Dom 5G")}));
}

TEST_F(NetworkManagerLinkTest, OneLinkFollowsTheAccessPointAsNetworkManagerAnnouncesIt) {
    const QString device = addWifi("wlp2s0");
    const QString wireless = "org.freedesktop.NetworkManager.Device.Wireless";
    // "/" is how NetworkManager says that there is no access point, so the link must report no
    // network for it.
    nm.mock(device, "AddProperty", {wireless, "ActiveAccessPoint", path("/")});
    LinuxNetworkLink followed = link();
    EXPECT_EQ(followed.linkState().wifi, (WifiInterface{"wlp2s0", std::nullopt}));

    const QString ap = addAccessPoint(device, "Dom 5G");
    // The value is changed through the manager object, which takes the device's path as its first
    // argument. The same link then has to pick the change up while the event loop turns.
    const QDBusMessage set =
        nm.mock(kManager, "SetProperty", {device, wireless, "ActiveAccessPoint", path(ap)});
    ASSERT_EQ(set.type(), QDBusMessage::ReplyMessage) << set.errorMessage().toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return followed.linkState().wifi == WifiInterface{"wlp2s0", QString("Dom 5G")};
        },
        5000));
}

TEST_F(NetworkManagerLinkTest, NoWifiDevice) {
    nm.mock(kManager, "AddEthernetDevice", {"eth", "enp3s0", 100});
    EXPECT_FALSE(link().linkState().wifi);
}

// The network widget makes its watch on a worker thread: NetworkManager
// starting afterwards must still reach it.
TEST(NetworkManagerWatchTest, MadeOnAWorkerThreadItHearsTheServiceStart) {
    // Declared ahead of the thread because the thread fills it in, and it lives on after the
    // thread has ended.
    std::unique_ptr<NetworkManagerWatch> watch;
    std::unique_ptr<QThread> worker(QThread::create(
        [&] { watch = std::make_unique<NetworkManagerWatch>(QDBusConnection::sessionBus()); }));
    worker->start();
    // The pointer may be read here once the worker has finished, so the wait is a condition for
    // all that follows.
    ASSERT_TRUE(worker->wait(5000));
    // A new watch starts out stale, and taking the mark clears it, so the second call answers
    // false. When the mark comes back below, it is the service's start that set it.
    EXPECT_TRUE(watch->takeStale());
    EXPECT_FALSE(watch->takeStale());
    DBusMock nm{"networkmanager", "org.freedesktop.NetworkManager"};
    ASSERT_TRUE(nm.isRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch->takeStale(); }, 5000));
}

}  // namespace
