/*
 * Checks the geometry of the traffic curve by itself, then loads the QML network widget and
 * compares its items with a given link state. A test sets the link state first and calls show(),
 * which loads the view, lets two samples pass and returns the harness; items are then found by
 * name and their properties read. The monitor behind the widget is shared, and its user count
 * tells whether the widget keeps it sampling.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "activities/NetworkMonitor.h"
#include "activities/SparklineItem.h"
#include "core/Accent.h"
#include "core/SystemColors.h"
#include "fakes/FakePlatform.h"
#include "support/ViewHarness.h"

namespace {

TEST(SparklineTest, ScalesToThePeakOfAtLeastOne) {
    EXPECT_TRUE(SparklineItem::line({5}, {100, 20}).isEmpty());  // two values are needed
    // Points are spread evenly over the width, and y grows downwards: the peak of 100 lies at 0,
    // and 50 lies at 20 - 20 * 50/100 = 10.
    const QPainterPath line = SparklineItem::line({0, 50, 100}, {100, 20});
    ASSERT_EQ(line.elementCount(), 3);
    EXPECT_EQ(QPointF(line.elementAt(0)), QPointF(0, 20));
    EXPECT_EQ(QPointF(line.elementAt(1)), QPointF(50, 10));
    EXPECT_EQ(QPointF(line.elementAt(2)), QPointF(100, 0));
    // Below one byte per second everything lies near the floor.
    const QPainterPath quiet = SparklineItem::line({0.5, 0.25}, {100, 20});
    // Scaled to their own peak, 0.5 would touch the top. Divided by 1 instead, the values lie at
    // 20 - 10 = 10 and 20 - 5 = 15.
    EXPECT_EQ(QPointF(quiet.elementAt(0)), QPointF(0, 10));
    EXPECT_EQ(QPointF(quiet.elementAt(1)), QPointF(100, 15));
}

class NetworkWidgetTest : public ::testing::Test {
protected:
    // Shows the widget and waits for the monitor's first two samples.
    std::unique_ptr<ViewHarness> show() {
        // Loading the view is what starts the monitor, so the spy has to be listening before that.
        QSignalSpy sampled(&NetworkMonitor::shared(), &NetworkMonitor::sampled);
        auto view = std::make_unique<ViewHarness>("NetworkWidget.qml", QSize(150, 120));
        // A fatal ASSERT needs a void function, and this one returns the view, so a failed load is
        // reported without ending the test.
        EXPECT_TRUE(view->root()) << view->errors().toStdString();
        EXPECT_TRUE(!sampled.isEmpty() ||
                    sampled.wait(5000));  // may have come while the view loaded
        // The first sample only sets the base, so the counters rise after it. One fake second
        // later this gives 250,000 bytes down and 12,500 up per second.
        platform.network.setCounters(250'000, 12'500);
        platform.clock.advance(1.0);
        EXPECT_TRUE(sampled.wait(5000));
        return view;
    }
    // A missing item fails the test under its name and yields an empty string, so the caller can
    // carry on.
    QString text(ViewHarness& view, const char* item) {
        QQuickItem* found = view.find(item);
        EXPECT_TRUE(found) << item;
        return found ? found->property("text").toString() : QString();
    }
    // Both rows contain an item called "rate", so the search starts inside the given row, which
    // has to exist.
    QString rate(ViewHarness& view, const char* row) {
        const auto texts = view.find(row)->findChildren<QQuickItem*>("rate");
        return texts.isEmpty() ? QString() : texts.first()->property("text").toString();
    }
    FakePlatform platform;
};

TEST_F(NetworkWidgetTest, WifiWithAVpnShowsTheNetworkTheRatesAndTheBadge) {
    // The tunnel is the primary interface, yet the symbol and the name come from the Wi-Fi beneath
    // it; only the badge tells of the VPN.
    platform.network.setState(
        {QString("tun0"), false, true, WifiInterface{"wlan0", QString("Dom")}});
    auto view = show();
    EXPECT_EQ(view->find("linkSymbol")->property("symbolName").toString(), "wifi");
    EXPECT_EQ(text(*view, "linkName"), "Dom");
    EXPECT_TRUE(view->find("vpnBadge")->isVisible());
    // 250,000 * 8 = 2,000,000 bits and 12,500 * 8 = 100,000 bits.
    EXPECT_EQ(rate(*view, "download"), "2.0 Mb/s");
    EXPECT_EQ(rate(*view, "upload"), "100 kb/s");
    // Two samples give one value, because the base reading adds nothing to the history.
    EXPECT_EQ(view->find("sparkline")->property("values").value<QList<double>>(),
              QList<double>{250'000});
    EXPECT_EQ(view->find("sparkline")->property("color").value<QColor>(), Accent::accentColor());
    EXPECT_EQ(NetworkMonitor::shared().users(), 1);
}

TEST_F(NetworkWidgetTest, OfflineShowsTheCrossedOutSymbolInRed) {
    platform.network.setState({});
    auto view = show();
    EXPECT_EQ(view->find("linkSymbol")->property("symbolName").toString(), "wifi.slash");
    EXPECT_EQ(view->find("linkSymbol")->property("color").value<QColor>(), SystemColors::red());
    EXPECT_EQ(text(*view, "linkName"), "Brak połączenia");
    EXPECT_FALSE(view->find("vpnBadge")->isVisible());
}

TEST_F(NetworkWidgetTest, SamplesOnlyWhileVisible) {
    platform.network.setState({QString("eth0"), true, false, std::nullopt});
    auto view = show();
    EXPECT_EQ(view->find("linkSymbol")->property("symbolName").toString(), "cable.connector");
    EXPECT_EQ(text(*view, "linkName"), "Ethernet");
    // Hiding the root item is enough to give up the monitor, even though the view is still loaded.
    // Destroying it afterwards must not change the count again.
    view->root()->setVisible(false);
    EXPECT_EQ(NetworkMonitor::shared().users(), 0);
    view.reset();
    EXPECT_EQ(NetworkMonitor::shared().users(), 0);  // leaving counts once
}

}  // namespace
