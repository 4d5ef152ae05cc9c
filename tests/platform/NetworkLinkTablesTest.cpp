/*
 * Checks how the primary interface and the byte totals are worked out from a route table and
 * per-interface folders. A fixture class writes both into a temporary folder and builds a link
 * reader on them; a test sets up the files first and then asks the reader for its state or
 * counters.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/linux/LinuxNetworkLink.h"
#include "support/FixtureTree.h"

namespace {

// /proc/net/route and /sys/class/net as fixture files.
class NetworkTables {
public:
    // Replaces the whole table, putting the header line first; the callers pass just the rows.
    void routes(const QByteArray& lines) {
        writeFixtureFile(dir.filePath("route"),
                         "Iface\tDestination\tGateway "
                         "\tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n" +
                             lines);
    }
    // A device entry in the interface's folder is what marks it as physical; the type number is
    // written separately.
    void interface(const QString& name, bool physical, int type, quint64 rx, quint64 tx) {
        const QString base = "net/" + name;
        if (physical) QDir(dir.path()).mkpath(base + "/device");
        writeAttributes(dir.filePath(base), {{"type", QByteArray::number(type)}});
        writeAttributes(dir.filePath(base + "/statistics"), {{"rx_bytes", QByteArray::number(rx)},
                                                             {"tx_bytes", QByteArray::number(tx)}});
    }
    LinuxNetworkLink link() {
        // No bus: the Wi-Fi part answers none.
        return LinuxNetworkLink(dir.filePath("route"), dir.filePath("net"),
                                QDBusConnection(QString()));
    }
    QTemporaryDir dir;
};

// Two rows are usable default routes, and wg0 with metric 50 beats wlp2s0 with 600. The eth9 row
// has metric 10 and would win, but its flags are 0, without the up bit 0001. Addresses are hex in
// little-endian order, so 0102A8C0 is the gateway 192.168.2.1.
TEST(NetworkLinkTablesTest, PrimaryIsTheDefaultRouteWithTheLowestMetric) {
    NetworkTables tables;
    tables.interface("wlp2s0", true, 1, 0, 0);
    tables.interface("wg0", false, 65534, 0, 0);
    tables.routes(
        "wlp2s0\t0002A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n"  // not a default route
        "wlp2s0\t00000000\t0102A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
        "wg0\t00000000\t00000000\t0001\t0\t0\t50\t00000000\t0\t0\t0\n"
        "eth9\t00000000\t00000000\t0000\t0\t0\t10\t00000000\t0\t0\t0\n");  // down
    const NetworkLinkState state = tables.link().linkState();
    EXPECT_EQ(state.primaryInterface, QString("wg0"));
    EXPECT_TRUE(state.primaryIsTunnel);
    EXPECT_FALSE(state.primaryIsPhysical);
    EXPECT_FALSE(state.wifi);
}

TEST(NetworkLinkTablesTest, NoDefaultRouteOrNoTableMeansOffline) {
    NetworkTables tables;
    // No route file has been written yet, so this covers the missing table; the row added next has
    // a destination other than 0.
    EXPECT_FALSE(tables.link().linkState().primaryInterface);
    tables.routes("wlp2s0\t0002A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n");
    EXPECT_FALSE(tables.link().linkState().primaryInterface);
}

TEST(NetworkLinkTablesTest, CountsPhysicalInterfacesOnly) {
    NetworkTables tables;
    tables.interface("enp3s0", true, 1, 1000, 100);
    tables.interface("wlp2s0", true, 1, 20000, 2000);
    tables.interface("lo", false, 772, 5'000'000, 5'000'000);
    tables.interface("tun0", false, 65534, 300, 300);
    tables.interface("br0", false, 1, 700, 700);
    tables.routes("enp3s0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
    const ByteCounters counters = tables.link().readCounters();
    // 1000 + 20000 received and 100 + 2000 sent. The bridge br0 has type 1 like the two cards, so
    // the type alone can't tell what to count; it lacks the device entry.
    EXPECT_EQ(counters.received, 21000u);
    EXPECT_EQ(counters.sent, 2100u);
    const NetworkLinkState state = tables.link().linkState();
    EXPECT_TRUE(state.primaryIsPhysical);
    EXPECT_FALSE(state.primaryIsTunnel);
}

}  // namespace
