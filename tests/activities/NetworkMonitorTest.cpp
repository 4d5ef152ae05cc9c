/*
 * Follows network samples from raw byte counters and link state up to the texts of the widget
 * model. The fake clock triggers a reading, but the result arrives through the sampled signal, so
 * tests wait for that before looking at the monitor. A sample turns the growth of the counters
 * since the previous one into rates, and users are counted so that the timer runs only while
 * someone needs it. The monitor is a shared singleton; counters, link state and clock come from
 * each test's FakePlatform.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "activities/NetworkMonitor.h"
#include "activities/NetworkWidgetModel.h"
#include "fakes/FakePlatform.h"

namespace {

class NetworkMonitorTest : public ::testing::Test {
protected:
    NetworkMonitor& net() { return NetworkMonitor::shared(); }
    // wait() succeeds only on a signal that arrives while it runs, so the sample has to come
    // through the event loop. Its 5 s are real time, unlike the fake clock. A failed ASSERT here
    // ends only this helper, not the calling test.
    void startAndWait() {
        QSignalSpy sampled(&net(), &NetworkMonitor::sampled);
        net().start();
        ASSERT_TRUE(sampled.wait(5000));
    }
    // Exactly one second passes between samples, so a difference in bytes is also the rate in
    // bytes per second.
    void tick() {
        QSignalSpy sampled(&net(), &NetworkMonitor::sampled);
        platform.clock.advance(1.0);
        ASSERT_TRUE(sampled.wait(5000));
    }
    // primary is empty when offline. wifi describes the wireless interface even while another
    // interface is the primary one.
    static NetworkLinkState link(std::optional<QString> primary, bool physical, bool tunnel,
                                 std::optional<WifiInterface> wifi) {
        return {primary, physical, tunnel, wifi};
    }
    FakePlatform platform;
};

TEST(NetworkRateTextTest, FollowsTheBitRateSteps) {
    struct Case {
        double bits;
        const char* text;
    };
    // The unit is chosen before rounding, so 999999 stays in kb/s and reads "1000 kb/s". The
    // decimal is dropped from 1e8 on, which is why 99999999 still reads "100.0 Mb/s". The function
    // takes bytes, hence the division by 8 below.
    const Case cases[] = {
        {999, "0 kb/s"},          {1000, "1 kb/s"},         {999999, "1000 kb/s"},
        {1e6, "1.0 Mb/s"},        {99999999, "100.0 Mb/s"}, {1e8, "100 Mb/s"},
        {999999999, "1000 Mb/s"}, {1e9, "1.0 Gb/s"},        {2.25e10, "22.5 Gb/s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkWidgetModel::rateText(c.bits / 8), c.text) << c.bits;
}

TEST_F(NetworkMonitorTest, NamesTheLinkInUse) {
    const WifiInterface home{"wlan0", QString("Dom")};
    const WifiInterface unassociated{"wlan0", std::nullopt};
    struct Case {
        const char* what;
        NetworkLinkState state;
        bool online, wifi, vpn;
        QString network;
    };
    // A tunnel hides the link beneath it, so the Wi-Fi name decides: with "Dom" it counts as
    // Wi-Fi, without a name the tunnel's own "wg0" is shown. A cable wins over an associated
    // Wi-Fi, and an interface that is neither physical nor a tunnel goes by its raw name.
    const Case cases[] = {
        {"offline", link(std::nullopt, false, false, home), false, false, false, ""},
        {"wi-fi", link("wlan0", true, false, home), true, true, false, "Dom"},
        {"wi-fi without a name", link("wlan0", true, false, unassociated), true, true, false,
         QString::fromUtf8("Wi\u2011Fi")},
        {"tunnel over wi-fi", link("tun0", false, true, home), true, true, true, "Dom"},
        {"tunnel over cable", link("wg0", false, true, unassociated), true, false, true, "wg0"},
        {"cable", link("enp3s0", true, false, home), true, false, false, "Ethernet"},
        {"bridge", link("br0", false, false, std::nullopt), true, false, false, "br0"},
    };
    startAndWait();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform.network.setState(c.state);
        tick();
        EXPECT_EQ(net().online(), c.online);
        EXPECT_EQ(net().wifi(), c.wifi);
        EXPECT_EQ(net().vpn(), c.vpn);
        EXPECT_EQ(net().network(), c.network);
    }
}

TEST_F(NetworkMonitorTest, RatesFromCounterDifferencesWithACappedHistory) {
    platform.network.setCounters(1000, 500);
    startAndWait();
    EXPECT_EQ(net().down(), 0);  // the first reading only sets the base
    EXPECT_TRUE(net().history().isEmpty());
    platform.network.setCounters(2000, 1000);
    tick();
    EXPECT_EQ(net().down(), 1000);
    EXPECT_EQ(net().up(), 500);
    // These 41 samples of 10 follow the one of 1000, making 42 in all. The first entry can be 10
    // only if the oldest has been dropped.
    for (int i = 0; i < 41; ++i) {
        platform.network.setCounters(2000 + quint64(i + 1) * 10, 1000);
        tick();
    }
    EXPECT_EQ(net().history().size(), NetworkMonitor::kHistoryLength);
    EXPECT_EQ(net().history().first(), 10);  // the 1000 has been pushed out
}

TEST_F(NetworkMonitorTest, ACounterGoingBackwardsCountsNoTraffic) {
    platform.network.setCounters(5000, 5000);
    startAndWait();
    // Plain unsigned subtraction would turn 100 - 5000 into a huge rate. Each direction is handled
    // separately, so upload still gets its 6000 - 5000 = 1000.
    platform.network.setCounters(100, 6000);
    tick();
    EXPECT_EQ(net().down(), 0);
    EXPECT_EQ(net().up(), 1000);
}

TEST_F(NetworkMonitorTest, SamplesOnlyWhileUsedAndRestartsFromAFreshBase) {
    NetworkWidgetModel first;
    NetworkWidgetModel second;
    platform.network.setCounters(0, 0);
    QSignalSpy sampled(&net(), &NetworkMonitor::sampled);
    first.setActive(true);
    second.setActive(true);
    ASSERT_TRUE(sampled.wait(5000));
    EXPECT_EQ(net().users(), 2);
    // One user remains, so the single timer must go on; it stops with the last user.
    first.setActive(false);
    EXPECT_EQ(platform.clock.activeTimerCount(), 1);
    second.setActive(false);
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
    net().stop();  // unmatched: stays at 0
    EXPECT_EQ(net().users(), 0);

    // These bytes passed while nobody was sampling. Measured against the old base of 0 they would
    // appear as a burst, so the restart has to take a new base.
    platform.network.setCounters(1'000'000, 0);
    startAndWait();
    EXPECT_EQ(net().down(), 0);  // no rate across the idle gap
}

TEST_F(NetworkMonitorTest, WidgetShowsTheLinkAndRates) {
    NetworkWidgetModel widget;
    EXPECT_EQ(widget.title(), "Brak połączenia");
    platform.network.setState(link(std::nullopt, false, false, std::nullopt));
    QSignalSpy sampled(&net(), &NetworkMonitor::sampled);
    widget.setActive(true);
    ASSERT_TRUE(sampled.wait(5000));
    EXPECT_EQ(widget.symbol(), "wifi.slash");
    EXPECT_EQ(widget.title(), "Brak połączenia");
    platform.network.setState(link("eth0", true, false, std::nullopt));
    // 125,000 bytes in one second are 1,000,000 bits, the lowest rate written in Mb/s.
    platform.network.setCounters(125'000, 0);
    tick();
    EXPECT_EQ(widget.symbol(), "cable.connector");
    EXPECT_EQ(widget.title(), "Ethernet");
    EXPECT_EQ(widget.downText(), "1.0 Mb/s");
    EXPECT_EQ(widget.upText(), "0 kb/s");
}

}  // namespace
