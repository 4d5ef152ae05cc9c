/*
 * Connects and disconnects fake Bluetooth devices and checks the cards and log lines that follow.
 * Events go from FakeBluetoothDevices to the shared BluetoothService, which logs what it decides
 * and may hand an activity to ActivityCenter. Whether a card appears depends on the times kept for
 * earlier events of the same device, so the tests are timelines on the fake clock, counted in
 * seconds. Log text is buffered and has to be flushed before the file is read directly.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "activities/ActivityCenter.h"
#include "activities/BluetoothLog.h"
#include "activities/BluetoothService.h"
#include "activities/HeadphoneReaders.h"
#include "core/SystemColors.h"
#include "fakes/FakePlatform.h"
#include "platform/Paths.h"
#include "platform/ServiceRegistry.h"
#include "platform/UserDefaults.h"
#include "support/BluetoothLogText.h"

namespace {

// Bits 8 to 12 of a class value hold the major class. Here 0x240418 gives 4, the number expected
// after "klasa" in the log, while the two peripherals give 5.
constexpr quint32 kHeadphonesClass = 0x240418;  // audio/video, headphones
constexpr quint32 kKeyboardClass = 0x002540;    // peripheral, keyboard
constexpr quint32 kMouseClass = 0x002580;       // peripheral, pointing device

// Leaves the connected flag alone, so a test that fills the paired list by hand has to set it.
BluetoothDevice device(const QString& address, const QString& name, quint32 cls,
                       std::optional<int> battery = std::nullopt,
                       std::optional<int> product = std::nullopt) {
    BluetoothDevice d;
    d.address = address;
    d.name = name;
    d.deviceClass = cls;
    d.battery = battery;
    d.productId = product;
    return d;
}

class BluetoothServiceTest : public ::testing::Test {
protected:
    // A connection right after start() is skipped without a card, so the fixture's tests begin 5 s
    // later.
    void SetUp() override {
        service().start();
        platform.clock.advance(5);  // past the grace period
    }
    BluetoothService& service() { return BluetoothService::shared(); }
    const std::optional<Activity>& current() { return ActivityCenter::shared().current(); }
    QString logText() { return bluetoothLogText(platform); }
    FakePlatform platform;
    // Declared after platform because it refers to a part of it, and members are initialised in
    // order of declaration.
    FakeBluetoothDevices& bt = platform.bluetooth;
};

TEST_F(BluetoothServiceTest, HeadphonesShowTheirCardWithBatteries) {
    // The one reported level, 80, has to fill both earbuds. Levels that are not known appear as -1
    // in the log line checked below.
    bt.connectDevice(device("AA:BB:CC:DD:EE:01", "AirPods Pro", kHeadphonesClass, 80, 0x2014));
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->title, "AirPods Pro");
    EXPECT_EQ(current()->value, "Połączono");
    EXPECT_EQ(current()->icon, "airpods.pro");
    EXPECT_EQ(current()->tint, SystemColors::blue());
    ASSERT_TRUE(current()->headphones);
    EXPECT_EQ(current()->headphones->model, HeadphoneModel::airpodsPro);
    EXPECT_EQ(current()->headphones->left, 80);
    EXPECT_EQ(current()->headphones->right, 80);
    platform.clock.advance(5.4);
    EXPECT_TRUE(current());
    platform.clock.advance(0.2);
    EXPECT_FALSE(current());
    const QString log = logText();
    EXPECT_TRUE(log.contains("połączono: AirPods Pro klasa 4\n"));
    EXPECT_TRUE(log.contains("rozpoznano: audio=true model=airpodsPro\n"));
    EXPECT_TRUE(log.contains("karta pokazana: L=80 P=80 etui=-1 główna=-1\n"));
}

TEST_F(BluetoothServiceTest, BatteriesReportedLaterFillTheShownCard) {
    auto headphones = device("AA:BB:CC:DD:EE:02", "Studio Wireless", kHeadphonesClass);
    bt.connectDevice(headphones);
    const QUuid id = current()->id();
    EXPECT_FALSE(current()->headphones->main);
    // The level changes in the paired list without a new connection event, so the service has to
    // look again by itself within the next 1.2 s.
    bt.paired.last().battery = 64;
    platform.clock.advance(1.2);
    // The same id shows that the card on screen was updated and not replaced by a second one.
    EXPECT_EQ(current()->id(), id);
    EXPECT_EQ(current()->headphones->main, 64);
    platform.clock.advance(4.3);  // the first show's deadline still holds
    EXPECT_FALSE(current());
}

TEST_F(BluetoothServiceTest, RepeatFiltersPerKindOfDevice) {
    const auto pods = device("AA:BB:CC:DD:EE:03", "My AirPods", kHeadphonesClass);
    bt.connectDevice(pods);
    const QUuid first = current()->id();
    // At 20 s the repeat is skipped. The skipped attempt does not restart the 30 s window, so the
    // connection at 20 + 10 = 30 s gets a new card.
    platform.clock.advance(20);
    bt.connectDevice(pods);
    EXPECT_TRUE(logText().contains("pominięte – to samo połączenie przed chwilą\n"));
    platform.clock.advance(10);
    bt.connectDevice(pods);
    ASSERT_TRUE(current());
    EXPECT_NE(current()->id(), first);
    platform.clock.advance(6);  // a plain card cannot replace a headphone card

    const auto keyboard = device("AA:BB:CC:DD:EE:04", "Magic Keyboard", kKeyboardClass);
    bt.connectDevice(keyboard);
    EXPECT_EQ(current()->icon, "keyboard");
    EXPECT_FALSE(current()->headphones);
    // After 4 s the keyboard's plain card has run out, and the repeat brings none. Plain devices
    // wait 12 hours, which is the 43,200 s added next.
    platform.clock.advance(4);
    bt.connectDevice(keyboard);
    EXPECT_FALSE(current());
    platform.clock.advance(43'200);
    bt.connectDevice(keyboard);
    EXPECT_TRUE(current());
}

TEST_F(BluetoothServiceTest, DisconnectShowsOnlyAfterAMinuteAndOnceInTwelveHours) {
    const auto mouse = device("AA:BB:CC:DD:EE:05", "MX Mouse", kMouseClass);
    bt.connectDevice(mouse);
    EXPECT_EQ(current()->icon, "computermouse");
    // This connection lasted 40 s, less than a minute, so its end is not announced.
    platform.clock.advance(40);
    bt.disconnectDevice(mouse);
    EXPECT_FALSE(current());

    // Reconnecting so soon brings no new card, but it does start a new connection time. After 120
    // s the disconnect passes the one-minute rule.
    bt.connectDevice(mouse);
    platform.clock.advance(120);
    bt.disconnectDevice(mouse);
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->value, "Rozłączono");
    EXPECT_EQ(current()->tint, SystemColors::gray());

    platform.clock.advance(10);
    bt.connectDevice(mouse);
    // The connection is again long enough. What holds the card back is the disconnect card shown
    // 130 s earlier, well inside twelve hours.
    platform.clock.advance(120);
    bt.disconnectDevice(mouse);
    EXPECT_FALSE(current());
}

TEST_F(BluetoothServiceTest, SwitchedOffCardsStillRecordTheirTimes) {
    platform.defaults.setValue("activity.bluetooth", false);
    const auto pods = device("AA:BB:CC:DD:EE:06", "AirPods", kHeadphonesClass);
    bt.connectDevice(pods);
    EXPECT_FALSE(current());
    EXPECT_TRUE(
        logText().contains("pominięte – powiadomienia Bluetooth wyłączone w ustawieniach\n"));
    platform.defaults.setValue("activity.bluetooth", true);
    // Ten seconds lie inside the 30 s filter, so a card here would mean that the suppressed one
    // had left no time behind.
    platform.clock.advance(10);
    bt.connectDevice(pods);
    EXPECT_FALSE(current());  // the 30 s filter counts the suppressed card
}

TEST_F(BluetoothServiceTest, OutputSwitchMatchesConnectedDevicesByName) {
    // The output name "AirPods Pro" is only a part of the first device's name, so matching cannot
    // ask for equal names. The empty name needs care, because any text contains an empty string.
    bt.paired = {device("AA:BB:CC:DD:EE:07", "AirPods Pro (2)", kHeadphonesClass),
                 device("AA:BB:CC:DD:EE:08", "", kHeadphonesClass)};
    bt.paired[0].connected = bt.paired[1].connected = true;
    service().outputSwitched("AirPods Pro");
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->title, "AirPods Pro (2)");

    // Headphone cards last 5.5 s, so the first one is gone before the second switch is checked.
    platform.clock.advance(6);
    service().outputSwitched("Speaker");  // the nameless device matches nothing
    EXPECT_FALSE(current());
    EXPECT_TRUE(logText().contains("nie znaleziono urządzenia Bluetooth o tej nazwie\n"));
}

// Written without the fixture, whose SetUp() would already have moved past the grace period.
TEST(BluetoothServiceStartTest, DevicesConnectedAtStartShowNothing) {
    FakePlatform platform;
    BluetoothService::shared().start();
    platform.clock.advance(1);
    platform.bluetooth.connectDevice(device("AA:BB:CC:DD:EE:09", "AirPods", kHeadphonesClass));
    EXPECT_FALSE(ActivityCenter::shared().current());
    BluetoothLog::flush();
    QFile f(platform.paths.logFile("bluetooth.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    // The exact count also shows that the skipped connection logs nothing beyond its two lines.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "09:00:00 start, zgoda Bluetooth: 3");
    EXPECT_EQ(lines[1], "09:00:00 nasłuch połączeń włączony");
    EXPECT_EQ(lines[2], "09:00:01 połączono: AirPods klasa 4");
    EXPECT_EQ(lines[3], "09:00:01 pominięte – zaraz po starcie aplikacji");
}

TEST(BluetoothLogTest, StartsAfreshPastTheLimitAndKeepsNamesPrintable) {
    FakePlatform platform;
    const QString path = platform.paths.logFile("bluetooth.log");  // its folder does not exist yet
    // A file of exactly the limit is kept and appended to; one byte more makes the next write
    // start it afresh. The new line is 14 bytes long: 9 for the time and its space, 4 for "next",
    // 1 for the line break.
    for (qint64 size : {BluetoothLog::kSizeLimit, BluetoothLog::kSizeLimit + 1}) {
        // This first write creates the missing folder, without which the test could not open the
        // file itself.
        BluetoothLog::write("x");
        BluetoothLog::flush();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(size, 'a'));
        f.close();
        BluetoothLog::write("next");
        BluetoothLog::flush();
        const bool replaced = size > BluetoothLog::kSizeLimit;
        EXPECT_EQ(QFileInfo(path).size(), replaced ? 14 : size + 14) << size;
    }
    // The line break, the escape character and the direction mark U+202E are dropped, while "[2J"
    // stays as ordinary text and the emoji survives. A line break kept in a name would split one
    // log entry into two.
    EXPECT_EQ(BluetoothLog::printable(QString::fromUtf8("Fake\n09:00:00 połączono\x1b[2J 🎧\u202e")),
              QString::fromUtf8("Fake09:00:00 połączono[2J 🎧"));
}

TEST(BluetoothLogTest, TheLastLinesReachTheFileBeforeTheServicesGo) {
    FakePlatform platform;
    BluetoothService::shared().start();
    // No flush() follows these lines, so reset() has to see to it that waiting text is written
    // before the services are gone.
    for (int i = 0; i < 200; ++i) BluetoothService::log(QString("linia %1").arg(i));
    ServiceRegistry::reset();
    QFile f(platform.paths.logFile("bluetooth.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().endsWith("linia 199\n"));
}

TEST(BluetoothServiceRulesTest, AudioDevicesAndSymbols) {
    // The class or the name is enough on its own: "Galaxy Buds2" has class 0 and is recognised by
    // its name.
    EXPECT_TRUE(BluetoothService::isAudioDevice(device("", "Speaker", kHeadphonesClass)));
    EXPECT_TRUE(BluetoothService::isAudioDevice(device("", "Galaxy Buds2", 0)));
    EXPECT_FALSE(BluetoothService::isAudioDevice(device("", "Magic Keyboard", kKeyboardClass)));
    // Longer names have to be tried before the shorter ones they contain: "My AirPods Max" also
    // contains "AirPods" and would otherwise get the plain symbol. "Pen" matches no rule and gets
    // the general one.
    const std::pair<const char*, const char*> symbols[] = {
        {"My AirPods Max", "airpods.max"},
        {"AirPods Pro", "airpods.pro"},
        {"AirPods", "airpods"},
        {"Beats Solo", "headphones"},
        {"Headset", "headphones"},
        {"K380 Keyboard", "keyboard"},
        {"Magic Trackpad", "computermouse"},
        {"Pen", "dot.radiowaves.left.and.right"}};
    for (const auto& [name, symbol] : symbols)
        EXPECT_EQ(BluetoothService::symbolForName(name), symbol) << name;
}

}  // namespace
