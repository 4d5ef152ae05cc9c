/*
 * Runs the program's D-Bus back ends on the session bus against two scripted peers: `owner`, which
 * takes a service's name and answers its calls, and `stranger`, which sends without owning a name.
 * The usual path is to own the name, set valid answers, make the back end, put malformed bodies
 * where valid ones belong, and finish with valid messages that must still have an effect. Back-end
 * signals are mostly counted in one shared counter, and helpers compare it before and after a
 * step. Reads that block until they are answered run on another thread, so that this one can serve
 * the replies. The last two tests turn the roles round: there the program is the service and the
 * peer calls it.
 */
#include <gtest/gtest.h>

#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTemporaryDir>
#include <QTest>

#include "fakes/FakePlatform.h"
#include "platform/linux/AtspiBus.h"
#include "platform/linux/BluezBluetoothDevices.h"
#include "platform/linux/DBusDistributedNotificationCenter.h"
#include "platform/linux/DBusDockApplication.h"
#include "platform/linux/DBusServicesProvider.h"
#include "platform/linux/FileDialogFolderChooser.h"
#include "platform/linux/GeoClueLocationManager.h"
#include "platform/linux/LinuxNetworkLink.h"
#include "platform/linux/LinuxSessionEvents.h"
#include "platform/linux/MprisNowPlayingCenter.h"
#include "platform/linux/MprisNowPlayingInfo.h"
#include "platform/linux/NetworkManagerWatch.h"
#include "platform/linux/PortalReduceMotion.h"
#include "platform/linux/PortalRequest.h"
#include "platform/linux/PortalScreenCapture.h"
#include "platform/linux/ScreenSaverInhibitor.h"
#include "platform/linux/UDisksVolumes.h"
#include "platform/linux/UPowerPowerSources.h"
#include "support/HostilePeer.h"
#include "support/OffThreadCall.h"

// Every signal and method the back ends take from a bus, sent by a program
// of the session with bodies of other types, too few and too many
// arguments, and empty and huge containers: the process stays up, and the
// back end still hears the valid messages of its service's owner, and of no
// one else, afterwards.
// An accessible object as AT-SPI names it, "(so)".
struct ObjectRef {
    // The order of the two fields on the wire is the signature: a string, then an object path. The
    // two operators below must follow it in the same order.
    QString service;
    QDBusObjectPath path;
};
// The macro has to stand at global scope, outside the anonymous namespace below. It lets a
// QVariant carry the type, which QVariant::fromValue in the accessibility test depends on.
Q_DECLARE_METATYPE(ObjectRef)

QDBusArgument& operator<<(QDBusArgument& argument, const ObjectRef& object) {
    // Without the surrounding structure the two fields would go out as separate values, "so", and
    // not as one struct, "(so)". A list of them could not be formed either, as an array needs a
    // single element type.
    argument.beginStructure();
    argument << object.service << object.path;
    argument.endStructure();
    return argument;
}

// The test itself only sends these references, but qDBusRegisterMetaType takes the reading
// operator together with the writing one, so both must exist for the registration to compile.
const QDBusArgument& operator>>(const QDBusArgument& argument, ObjectRef& object) {
    argument.beginStructure();
    argument >> object.service >> object.path;
    argument.endStructure();
    return argument;
}

namespace {

using namespace bus;
using MapOfMaps = QMap<QString, QVariantMap>;
using ObjectMap = QMap<QDBusObjectPath, MapOfMaps>;

// An upper bound in milliseconds and not a delay: qWaitFor returns as soon as its condition holds,
// so only a failing wait lasts the whole ten seconds. It also serves as the deadline of the
// accessibility reads.
constexpr int kWaitMs = 10000;

// GoogleTest builds a new fixture for each test, so names, answers and the count in `heard` don't
// carry over from one test to the next. The helpers report through EXPECT or ASSERT, and an ASSERT
// inside a helper returns from that helper only, not from the test that called it.
class HostileBusTest : public ::testing::Test {
protected:
    // Runs after the members below are built and ahead of the test body. Qt D-Bus has to know
    // compound types such as maps of maps before it can marshal them, so registering here spares
    // each test from doing it.
    HostileBusTest() { registerBusTypes(); }

    // Each hostile body in turn answers `method` to a back end made afresh,
    // which asks it on its own.
    void hostileAnswers(const QString& method, const QVariantList& valid,
                        const std::function<std::unique_ptr<QObject>()>& make,
                        HostilePeer::FollowUp then = {}) {
        // The malformed answer is put in place before the back end exists, because a back end may
        // ask as soon as it is made. Just one method is varied at a time: answers set earlier for
        // other methods stay valid, so the back end gets as far as the call under test.
        for (const QVariantList& body : hostileBodies(valid)) {
            owner.answer(method, body, then);
            // Taken before `make`, so that a question put during construction counts too. With 3
            // answers given so far, the wait ends at the fourth.
            const int before = owner.answered(method);
            const auto backEnd = make();
            ASSERT_TRUE(QTest::qWaitFor([&] { return owner.answered(method) > before; }, kWaitMs))
                << method.toStdString() << " was never asked";
            // The back end is still alive here; it is destroyed at the end of this turn of the
            // loop, before the next body is set.
            owner.flush();
        }
        // Puts the valid answer back, follow-up included, so that the next hostileAnswers call or
        // a back end made later starts from a service that answers properly.
        owner.answer(method, valid, then);
    }

    // Each hostile body in turn where `valid` belongs, from `from`.
    void hostileMessages(HostilePeer& from, const BusMessage& valid) {
        // Path, interface and member stay those of the valid message and just the body changes, so
        // the message still goes to the handler under test. An empty `service` marks a signal,
        // which is sent without expecting anything back. A message with a service is a method call
        // and must get some reply: an error reply will do, and only the InvalidMessage type fails.
        for (const QVariantList& body : hostileBodies(valid.body)) {
            BusMessage message = valid;
            message.body = body;
            if (message.service.isEmpty())
                from.send(message);
            else
                EXPECT_NE(from.call(message).type(), QDBusMessage::InvalidMessage)
                    << "no answer to " << valid.member.toStdString();
        }
        from.flush();
    }

    // Each message makes the back end answer once more.
    void heardEach(HostilePeer& from, const QList<BusMessage>& messages) {
        // Waits after each message before sending the next. Sent together, one answer could stand
        // for several messages; this way each has to raise the count itself. The wait also lets a
        // list describe a sequence in which each message changes the state left by the one before.
        for (const BusMessage& message : messages) {
            const int before = heard;
            from.send(message);
            EXPECT_TRUE(QTest::qWaitFor([&] { return heard > before; }, kWaitMs))
                << message.member.toStdString() << " at " << message.path.toStdString()
                << " went unheard";
        }
    }

    // The messages of a program that does not own the service change nothing.
    void unheard(HostilePeer& from, const QList<BusMessage>& messages) {
        // Silence can't be waited for, so the check rests on two flushes: the owner's first, to
        // keep its earlier messages out of the count, then the sender's, before the count is
        // compared. If the count was 4 beforehand it must still be 4.
        owner.flush();
        const int before = heard;
        for (const BusMessage& message : messages) from.send(message);
        from.flush();
        EXPECT_EQ(heard, before) << "a program that does not own the service was heard";
    }

    // Only the owner is heard, and still after each hostile body where one
    // of `listened` belongs.
    void onlyTheOwnerHeard(const QList<BusMessage>& listened, const QList<BusMessage>& valid) {
        // The order matters. The stranger goes first, while the valid messages would still be news
        // to the back end; after the owner had sent them, silence might mean just that nothing
        // changed. The valid messages come last, to show that the back end still listens after the
        // malformed ones. The two lists may differ, so that malformed messages can aim at one
        // object and the final sequence at another.
        unheard(stranger, valid);
        for (const BusMessage& message : listened) hostileMessages(owner, message);
        settled();
        heardEach(owner, valid);
    }

    // A back end that takes a storm of changes together may still answer
    // the hostile ones: it has once it stays quiet for a while.
    void settled() {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // One round of the condition watches a window of 300 ms while events are
                // processed. If the count goes from 4 to 6 in it, the round fails and the next
                // starts from 6; a window without a change ends the wait. Without this pause a
                // late answer to a malformed message could pass in heardEach for the answer to the
                // first valid one.
                const int before = heard;
                QTest::qWait(300);
                return heard == before;
            },
            kWaitMs))
            << "the back end kept answering";
    }

    // Takes a total and not an increase, so callers set `heard` back to 0 once hostileAnswers is
    // done with its own back ends. More answers than asked for also satisfy it.
    void waitHeard(int count) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return heard >= count; }, kWaitMs))
            << "heard " << heard << " of " << count;
    }

    // Members are built in this order and destroyed in reverse, so `platform` is there before both
    // peers and outlives them. Back ends are locals of the test body and go before the fixture
    // does, so the lambdas that count into `heard` don't outlive it.
    FakePlatform platform;
    HostilePeer owner{"owner"};
    // No test lets this peer own a name. That is what sets it apart from `owner` when both send
    // the same message.
    HostilePeer stranger{"stranger"};
    // Raised by the lambdas a test connects to its back end. What counts as heard is therefore up
    // to the test: a change, a connection, a finished request or a command.
    int heard = 0;
};

TEST_F(HostileBusTest, DistributedNotifications) {
    const BusMessage posted{
        DBusDistributedNotificationCenter::kPath,
        DBusDistributedNotificationCenter::kInterface,
        DBusDistributedNotificationCenter::kSignal,
        {"com.quillfen.pet.state", QVariantMap{{"kind", "cat"}, {"place", "dock"}}}};
    // Any program of the session may post; the Dock application's posts
    // also arrive as its own.
    DBusDistributedNotificationCenter center;
    // Two counts, since one post can be reported in two ways: `heard` follows posts from anyone,
    // `fromDock` those credited to the watched sender.
    int fromDock = 0;
    QObject::connect(&center, &DistributedNotificationCenter::received, [&] { ++heard; });
    QObject::connect(&center, &DistributedNotificationCenter::receivedFrom, [&] { ++fromDock; });
    ASSERT_TRUE(owner.own("com.quillfen.Wharfkin"));
    center.watchSender("com.quillfen.Wharfkin");

    hostileMessages(stranger, posted);
    hostileMessages(owner, posted);
    // Read after the malformed posts, as those of the owner may have raised it. From here on just
    // the valid posts are measured.
    const int dockBefore = fromDock;
    stranger.send(posted);
    stranger.flush();
    EXPECT_EQ(fromDock, dockBefore) << "a program that is not the Dock spoke as the Dock";
    // Shows that the stranger's post does arrive as an ordinary one. Without it, the unchanged
    // `fromDock` above could also mean that the post never got through.
    heardEach(stranger, {posted});
    owner.send(posted);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fromDock > dockBefore; }, kWaitMs));
}

TEST_F(HostileBusTest, DockExchange) {
    const BusMessage state{
        DBusDistributedNotificationCenter::kPath,
        DBusDistributedNotificationCenter::kInterface,
        DBusDistributedNotificationCenter::kSignal,
        {"com.quillfen.pet.state", QVariantMap{{"kind", "cat"}, {"place", "dock"}}}};
    ASSERT_TRUE(owner.own(DockApplication::kBundleId));
    DBusDockApplication dock;
    QObject::connect(&dock, &DockApplication::received, [&] { ++heard; });
    // The name is owned before `dock` is made, but the test goes on only when `dock` reports the
    // application as running, so that the messages meet a back end that knows its peer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock.isRunning(); }, kWaitMs));

    onlyTheOwnerHeard({state}, {state});
}

TEST_F(HostileBusTest, UPower) {
    const QString daemon = "/org/freedesktop/UPower";
    const QString battery = "/org/freedesktop/UPower/devices/battery_BAT0";
    const QVariantMap batteryProperties{
        {"Type", 2u},         {"PowerSupply", true}, {"Percentage", 40.0}, {"Energy", 20.0},
        {"EnergyFull", 50.0}, {"Model", "5B10W138"}, {"IsPresent", true},  {"State", 2u}};
    ASSERT_TRUE(owner.own("org.freedesktop.UPower"));
    // These are valid answers for the whole start-up, set before a back end is made. Each
    // hostileAnswers call below spoils one of them and puts it back, so the other two keep their
    // valid form meanwhile.
    owner.answer(kProperties + ".Get", {variant(true)});
    owner.answer("org.freedesktop.UPower.EnumerateDevices",
                 {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(battery)})});
    owner.answer(kProperties + ".GetAll", {batteryProperties});
    // An empty directory takes the place of sysfs, so that a battery of the machine running the
    // tests doesn't get into the readings.
    QTemporaryDir noSysfs;
    auto make = [&] {
        auto sources = std::make_unique<UPowerPowerSources>(QDBusConnection::sessionBus(),
                                                            SysfsPowerSupply(noSysfs.path()));
        QObject::connect(sources.get(), &PowerSources::changed, [&] { ++heard; });
        return sources;
    };
    hostileAnswers(kProperties + ".Get", {variant(true)}, make);
    hostileAnswers("org.freedesktop.UPower.EnumerateDevices",
                   {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(battery)})}, make);
    hostileAnswers(kProperties + ".GetAll", {batteryProperties}, make);

    // The back ends made by hostileAnswers were connected to the same counter, so it starts again
    // from 0 for the one that stays.
    heard = 0;
    const auto sources = make();
    waitHeard(2);  // the daemon's state and the battery
    // Each message departs from what the back end knows by then. The answers gave OnBattery as
    // true and the charge as 40, so false and 41 are both changes; then the battery is removed,
    // and only after that added again. Repeating known values could leave nothing to report.
    const QList<BusMessage> valid{
        propertiesChanged(daemon, "org.freedesktop.UPower", {{"OnBattery", false}}),
        propertiesChanged(battery, "org.freedesktop.UPower.Device", {{"Percentage", 41.0}}),
        {daemon, "org.freedesktop.UPower", "DeviceRemoved", {path(battery)}},
        {daemon, "org.freedesktop.UPower", "DeviceAdded", {path(battery)}},
    };
    onlyTheOwnerHeard(valid, valid);
}

TEST_F(HostileBusTest, BlueZ) {
    const QString known = "/org/bluez/hci0/dev_00_11_22_33_44_55";
    const QString fresh = "/org/bluez/hci0/dev_66_77_88_99_AA_BB";
    // The percentage is wrapped as a uchar so that it travels as a D-Bus byte; a plain 80 would go
    // out as a 32-bit integer.
    const auto device = [](const QString& name, bool connected) {
        return MapOfMaps{{"org.bluez.Device1",
                          {{"Address", "00:11:22:33:44:55"},
                           {"Alias", name},
                           {"Class", 0x240418u},
                           {"Modalias", "bluetooth:v004Cp2014d0107"},
                           {"Paired", true},
                           {"Connected", connected}}},
                         {"org.bluez.Battery1", {{"Percentage", QVariant::fromValue(uchar(80))}}}};
    };
    // Three levels, as ObjectManager replies: object path to interface name to properties,
    // "a{oa{sa{sv}}}". Only `known` is listed, so `fresh` is a new object to the back end when it
    // turns up later.
    const QVariantList objects{
        QVariant::fromValue(ObjectMap{{QDBusObjectPath(known), device("Słuchawki", true)}})};
    ASSERT_TRUE(owner.own("org.bluez"));
    owner.answer(kObjectManager + ".GetManagedObjects", objects);
    auto make = [&] {
        auto devices = std::make_unique<BluezBluetoothDevices>(QDBusConnection::sessionBus());
        QObject::connect(devices.get(), &BluetoothDevices::deviceConnected, [&] { ++heard; });
        QObject::connect(devices.get(), &BluetoothDevices::deviceDisconnected, [&] { ++heard; });
        // Watching starts once both signals are connected, so the device that is already connected
        // in the first answer is counted as well.
        devices->startWatching();
        return devices;
    };
    hostileAnswers(kObjectManager + ".GetManagedObjects", objects, make);

    heard = 0;
    const auto devices = make();
    waitHeard(1);  // the headphones already connected
    // Templates for the malformed messages, all aimed at `known`. Whatever these do to the back
    // end's record of that device, the sequence for `fresh` below starts from a clear state.
    const QList<BusMessage> listened{
        {"/",
         kObjectManager,
         "InterfacesAdded",
         {path(known), QVariant::fromValue(device("Mysz", true))}},
        {"/", kObjectManager, "InterfacesRemoved", {path(known), QStringList{"org.bluez.Device1"}}},
        propertiesChanged(known, "org.bluez.Device1", {{"Connected", false}}),
    };
    // The order makes each step a change: `fresh` appears connected, disconnects, connects again
    // and is removed while connected. Were the third message left out, the device would already be
    // disconnected when removed, and the removal would have no disconnection to report.
    const QList<BusMessage> valid{
        {"/",
         kObjectManager,
         "InterfacesAdded",
         {path(fresh), QVariant::fromValue(device("Mysz", true))}},
        propertiesChanged(fresh, "org.bluez.Device1", {{"Connected", false}}),
        propertiesChanged(fresh, "org.bluez.Device1", {{"Connected", true}}),
        {"/", kObjectManager, "InterfacesRemoved", {path(fresh), QStringList{"org.bluez.Device1"}}},
    };
    onlyTheOwnerHeard(listened, valid);
}

TEST_F(HostileBusTest, NetworkManager) {
    const QString manager = "/org/freedesktop/NetworkManager";
    const QString device = "/org/freedesktop/NetworkManager/Devices/1";
    ASSERT_TRUE(owner.own("org.freedesktop.NetworkManager"));
    NetworkManagerWatch watch(QDBusConnection::sessionBus());
    // This back end is polled through a flag and not counted through a signal. Reading it once
    // here discards what is set at the start, so that a true in the loop below would come from the
    // stranger.
    watch.takeStale();
    // A device's state change is sent in two forms: through the standard properties interface, and
    // as the device interface's own PropertiesChanged, whose body is the map alone. The watch has
    // to hear both.
    const QList<BusMessage> valid{
        propertiesChanged(device, "org.freedesktop.NetworkManager.Device", {{"State", 100u}}),
        {device,
         "org.freedesktop.NetworkManager.Device",
         "PropertiesChanged",
         {QVariantMap{{"State", 100u}}}},
        {manager, "org.freedesktop.NetworkManager", "DeviceAdded", {path(device)}},
        {manager, "org.freedesktop.NetworkManager", "DeviceRemoved", {path(device)}},
    };
    for (const BusMessage& message : valid) {
        stranger.send(message);
        stranger.flush();
        EXPECT_FALSE(watch.takeStale()) << "a program that is not NetworkManager was heard";
    }
    for (const BusMessage& message : valid) hostileMessages(owner, message);
    for (const BusMessage& message : valid) {
        // Clears what the malformed messages or the previous valid one set, so that the wait below
        // is for this message.
        watch.takeStale();
        owner.send(message);
        EXPECT_TRUE(QTest::qWaitFor([&] { return watch.takeStale(); }, kWaitMs))
            << message.member.toStdString() << " went unheard";
    }
}

TEST_F(HostileBusTest, NetworkManagerAnswers) {
    const QString getDevices = "org.freedesktop.NetworkManager.GetDevices";
    const QVariantList devices{QVariant::fromValue(
        QList<QDBusObjectPath>{QDBusObjectPath("/org/freedesktop/NetworkManager/Devices/1")})};
    const QVariantList wifiDevice{variant(2u)};
    ASSERT_TRUE(owner.own("org.freedesktop.NetworkManager"));
    owner.answer(getDevices, devices);
    owner.answer(kProperties + ".Get", wifiDevice);
    // Nothing is created in this folder, so the `route` and `net` paths handed to the link don't
    // exist, and the machine's own network tables stay out of the result.
    QTemporaryDir noRoutes;
    // A link made afresh asks NetworkManager at once; its calls wait for
    // the answers this thread gives.
    const auto wifi = [&] {
        LinuxNetworkLink link(noRoutes.filePath("route"), noRoutes.filePath("net"),
                              QDBusConnection::sessionBus());
        return callOffThread([&] { return link.linkState().wifi; });
    };
    // What the link makes of a malformed answer is ignored; the point is that the read returns.
    // The device list is varied first, with a valid device type, and then put back before the type
    // is varied, so that a list that can't be read doesn't hide the second question.
    for (const QVariantList& body : hostileBodies(devices)) {
        owner.answer(getDevices, body);
        wifi();
    }
    owner.answer(getDevices, devices);
    for (const QVariantList& body : hostileBodies(wifiDevice)) {
        owner.answer(kProperties + ".Get", body);
        wifi();
    }
    owner.answer(kProperties + ".Get", wifiDevice);
    // Checks that an answer was obtained at all, whichever way it went: an empty optional is the
    // failure.
    EXPECT_TRUE(wifi().has_value()) << "the valid answers were not read";
}

TEST_F(HostileBusTest, UDisks) {
    const QString root = "/org/freedesktop/UDisks2";
    const auto partition = [](const QByteArray& mountPoint) {
        // UDisks sends paths as byte arrays that end in a zero byte. "/dev/sdz1" has 9 characters,
        // so the length 10 takes in the terminator, which a QByteArray made from the literal alone
        // would drop. The mount point gets its zero appended for the same reason. The size is
        // shifted as a quint64 to keep its 64-bit type on the bus.
        return MapOfMaps{
            {"org.freedesktop.UDisks2.Block",
             {{"Device", QByteArray("/dev/sdz1\0", 10)},
              {"IdLabel", "PENDRIVE"},
              {"Size", quint64(1) << 30},
              {"Drive", QVariant::fromValue(QDBusObjectPath("/"))}}},
            {"org.freedesktop.UDisks2.Filesystem",
             {{"MountPoints", QVariant::fromValue(QList<QByteArray>{mountPoint + '\0'})}}}};
    };
    const QString known = root + "/block_devices/sdz1";
    const QString fresh = root + "/block_devices/sdy1";
    const QVariantList objects{QVariant::fromValue(
        ObjectMap{{QDBusObjectPath(known), partition("/run/media/ja/PENDRIVE")}})};
    ASSERT_TRUE(owner.own("org.freedesktop.UDisks2"));
    owner.answer(kObjectManager + ".GetManagedObjects", objects);
    QTemporaryDir sysRoot;
    auto make = [&] {
        auto volumes =
            std::make_unique<UDisksVolumes>(QDBusConnection::sessionBus(), sysRoot.path());
        QObject::connect(volumes.get(), &MountedVolumes::listed, [&] { ++heard; });
        QObject::connect(volumes.get(), &MountedVolumes::mounted, [&] { ++heard; });
        QObject::connect(volumes.get(), &MountedVolumes::unmounted, [&] { ++heard; });
        volumes->start();
        return volumes;
    };
    hostileAnswers(kObjectManager + ".GetManagedObjects", objects, make);

    heard = 0;
    const auto volumes = make();
    waitHeard(1);
    // An empty list still carries its element type, so this arrives as a well-formed "no mount
    // points" and not as a property of another type.
    const QVariantMap unmountedFilesystem{
        {"MountPoints", QVariant::fromValue(QList<QByteArray>())}};
    const QList<BusMessage> listened{
        {root,
         kObjectManager,
         "InterfacesAdded",
         {path(known), QVariant::fromValue(partition("/run/media/ja/INNY"))}},
        {root,
         kObjectManager,
         "InterfacesRemoved",
         {path(known), QStringList{"org.freedesktop.UDisks2.Filesystem"}}},
        propertiesChanged(known, "org.freedesktop.UDisks2.Filesystem", unmountedFilesystem),
    };
    // `fresh` was not in the first answer and goes through a whole life: added while mounted,
    // unmounted by an empty list, mounted again, and removed while mounted. Each step needs the
    // one before it to count as a change. The length 20 is the 19 characters of the mount point
    // and its zero byte.
    const QList<BusMessage> valid{
        {root,
         kObjectManager,
         "InterfacesAdded",
         {path(fresh), QVariant::fromValue(partition("/run/media/ja/KARTA"))}},
        propertiesChanged(fresh, "org.freedesktop.UDisks2.Filesystem", unmountedFilesystem),
        propertiesChanged(fresh, "org.freedesktop.UDisks2.Filesystem",
                          {{"MountPoints", QVariant::fromValue(QList<QByteArray>{
                                               QByteArray("/run/media/ja/KARTA\0", 20)})}}),
        {root,
         kObjectManager,
         "InterfacesRemoved",
         {path(fresh),
          QStringList{"org.freedesktop.UDisks2.Block", "org.freedesktop.UDisks2.Filesystem"}}},
    };
    onlyTheOwnerHeard(listened, valid);
}

TEST_F(HostileBusTest, LogindAndTimedate) {
    // One peer owns both names, so messages of either service come from the right owner, while the
    // stranger owns neither.
    ASSERT_TRUE(owner.own("org.freedesktop.login1"));
    ASSERT_TRUE(owner.own("org.freedesktop.timedate1"));
    LinuxSessionEvents events(QDBusConnection::sessionBus());
    QObject::connect(&events, &SessionEvents::didWake, [&] { ++heard; });
    QObject::connect(&events, &SessionEvents::timeZoneChanged, [&] { ++heard; });
    // logind sends PrepareForSleep with true before sleep and false after it, so false is the form
    // that stands for waking.
    const QList<BusMessage> valid{
        {"/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", {false}},
        propertiesChanged("/org/freedesktop/timedate1", "org.freedesktop.timedate1",
                          {{"Timezone", "Europe/Warsaw"}}),
    };
    onlyTheOwnerHeard(valid, valid);
}

TEST_F(HostileBusTest, GeoClue) {
    const QString client = "/org/freedesktop/GeoClue2/Client/1";
    const QString location = "/org/freedesktop/GeoClue2/Location/1";
    const QVariantMap fix{{"Latitude", 52.23}, {"Longitude", 21.01}, {"Accuracy", 1000.0}};
    ASSERT_TRUE(owner.own("org.freedesktop.GeoClue2"));
    // GeoClue tells of a fix once the client has started.
    const HostilePeer::FollowUp located = [&](const QDBusMessage&) {
        return BusMessage{client,
                          "org.freedesktop.GeoClue2.Client",
                          "LocationUpdated",
                          {path("/"), path(location)}};
    };
    // The answers form a chain: GetClient gives the client's path, Set takes its properties, Start
    // is followed by LocationUpdated, and GetAll reads the location that signal names. A break
    // early in the chain keeps the later calls from being made.
    owner.answer("org.freedesktop.GeoClue2.Manager.GetClient", {path(client)});
    owner.answer(kProperties + ".Set", {});
    owner.answer("org.freedesktop.GeoClue2.Client.Start", {}, located);
    owner.answer("org.freedesktop.GeoClue2.Client.Stop", {});
    owner.answer(kProperties + ".GetAll", {fix});
    auto make = [&] {
        auto manager = std::make_unique<GeoClueLocationManager>(QDBusConnection::sessionBus());
        QObject::connect(manager.get(), &LocationManager::locationsUpdated, [&] { ++heard; });
        manager->requestLocation();
        return manager;
    };
    hostileAnswers("org.freedesktop.GeoClue2.Manager.GetClient", {path(client)}, make);
    // `located` has to be passed here. hostileAnswers sets the answer anew for each body and once
    // more at the end, and without a follow-up LocationUpdated would no longer be sent: GetAll in
    // the next line would never be asked for, and the wait for the first fix would run out.
    hostileAnswers("org.freedesktop.GeoClue2.Client.Start", {}, make, located);
    hostileAnswers(kProperties + ".GetAll", {fix}, make);

    heard = 0;
    const auto manager = make();
    waitHeard(1);
    // The manager already has its first fix when the malformed signals arrive. The second request
    // then shows that it can still go through the whole chain and report again.
    hostileMessages(owner, located({}).value());
    manager->requestLocation();
    waitHeard(2);
}

TEST_F(HostileBusTest, PortalSettings) {
    const QString portal = "/org/freedesktop/portal/desktop";
    const auto setting = [&](const QVariant& value) {
        return BusMessage{portal,
                          "org.freedesktop.portal.Settings",
                          "SettingChanged",
                          {"org.gnome.desktop.interface", "enable-animations", variant(value)}};
    };
    ASSERT_TRUE(owner.own("org.freedesktop.portal.Desktop"));
    // Read wraps the value in a variant within a variant, while SettingChanged carries a single
    // one. The two valid bodies differ accordingly.
    owner.answer("org.freedesktop.portal.Settings.Read", {variant(variant(true))});
    auto make = [&] {
        auto motion = std::make_unique<PortalReduceMotion>(QDBusConnection::sessionBus());
        QObject::connect(motion.get(), &ReduceMotion::changed, [&] { ++heard; });
        return motion;
    };
    hostileAnswers("org.freedesktop.portal.Settings.Read", {variant(variant(true))}, make);

    heard = 0;
    const auto motion = make();
    waitHeard(1);
    unheard(stranger, {setting(false)});
    hostileMessages(owner, setting(false));
    // The number and types of the arguments are right here and just the value inside the variant
    // is of another kind, a string where a boolean is expected.
    owner.send(setting("neither on nor off"));
    // The setting was read as true at the start, so false is a change and the true after it is
    // another. In the opposite order the first message could bring nothing new.
    heardEach(owner, {setting(false), setting(true)});
}

// Each request the program makes of a portal, with the results it reads of
// the answer: the Response all of them wait for is one path of the same kind.
TEST_F(HostileBusTest, PortalRequests) {
    // `optionsAt` counts the call's arguments from 0: the options are the second argument of the
    // screenshot methods and the third of OpenFile, which has a title before them. `tokens` holds
    // a %1 that is replaced by the request's number.
    struct Request {
        const char* method;
        uint version;   // the interface's version it needs
        int optionsAt;  // where the call carries its options
        QVariantMap results;
        QString tokens;  // the handle tokens, numbered from 1
        // Makes the request; `answered` runs once it has its answer.
        std::function<void(QObject* context, std::function<void()> answered)> make;
    };
    QTemporaryDir folder;
    // One of each, as their tokens count their own requests.
    PortalScreenCapture colours(QDBusConnection::sessionBus(), folder.path());
    PortalScreenCapture pictures(QDBusConnection::sessionBus(), folder.path());
    FileDialogFolderChooser chooser(QDBusConnection::sessionBus());
    const QList<Request> requests{
        {"org.freedesktop.portal.Screenshot.PickColor", 2, 1,
         QVariantMap{{"color", QVariant::fromValue(IntPair{1, 0})}}, "brimlet%1",
         [&](QObject* context, std::function<void()> answered) {
             colours.pickColor(context, [answered](std::optional<QColor>) { answered(); });
         }},
        {"org.freedesktop.portal.Screenshot.Screenshot", 1, 1,
         QVariantMap{{"uri", QUrl::fromLocalFile(folder.filePath("a.png")).toString()}},
         "brimlet%1",
         [&](QObject* context, std::function<void()> answered) {
             pictures.captureAreaPicture(context, [answered](AreaPicture) { answered(); });
         }},
        {"org.freedesktop.portal.FileChooser.OpenFile", 4, 2,
         QVariantMap{{"uris", QStringList{QUrl::fromLocalFile(folder.path()).toString()}}},
         "brimletfolder%1",
         [&](QObject* context, std::function<void()> answered) {
             FolderPanel* panel = chooser.showPanel("Wybierz", "Wybierz folder", folder.path());
             QObject::connect(panel, &FolderPanel::completed, context, answered);
         }},
    };
    ASSERT_TRUE(owner.own("org.freedesktop.portal.Desktop"));
    QObject context;
    for (const Request& request : requests) {
        SCOPED_TRACE(request.method);
        const auto response = [&](const QString& path) {
            return BusMessage{
                path, "org.freedesktop.portal.Request", "Response", {0u, request.results}};
        };
        // Works out the path from the token found in the call that really arrived, whereas
        // `nextRequest` foretells it from the count. Both lead to the path on which the program
        // listens for the Response.
        const auto requestOf = [&](const QDBusMessage& call) {
            const QVariantMap options =
                qdbus_cast<QVariantMap>(call.arguments().value(request.optionsAt));
            return PortalRequest::expectedPath(QDBusConnection::sessionBus(),
                                               options.value("handle_token").toString());
        };
        // The portal answers with the request's path, then the user's choice.
        const HostilePeer::FollowUp chosen = [&](const QDBusMessage& call) {
            return std::optional(response(requestOf(call)));
        };
        // Starts at 0 for each kind of request, matching an object that hasn't made one yet. Each
        // request has to go through `make` to keep this in step with the tokens: after 3 requests
        // the next path is built from "brimlet4". One made past it would leave the test answering
        // on the wrong path.
        int made = 0;
        const auto make = [&] {
            ++made;
            request.make(&context, [&] { ++heard; });
        };
        // The path of the request the next one makes.
        const auto nextRequest = [&] {
            return PortalRequest::expectedPath(QDBusConnection::sessionBus(),
                                               request.tokens.arg(made + 1));
        };
        // A portal that answers the interface's version wrongly is one
        // without the method.
        hostileAnswers("org.freedesktop.DBus.Properties.Get", {variant(request.version)}, [&] {
            make();
            return std::make_unique<QObject>();
        });
        // A portal that answers the call wrongly may leave its request
        // unanswered, but never takes the process down.
        hostileAnswers(request.method, {path(nextRequest())}, [&] {
            make();
            return std::make_unique<QObject>();
        });

        // A request waits for its response while the hostile ones arrive.
        const QString waiting = nextRequest();
        owner.answer(request.method, {path(waiting)});
        const int before = heard;
        const int asked = owner.answered(request.method);
        make();
        // The responses may go out only when the call has reached the portal, so the wait is for
        // the call and not for its result. The request is then pending, and the stranger's
        // response, valid and on the right path, has something it could wrongly complete.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return owner.answered(request.method) > asked; }, kWaitMs));
        unheard(stranger, {response(waiting)});
        hostileMessages(owner, response(waiting));
        owner.send(response(waiting));
        EXPECT_TRUE(QTest::qWaitFor([&] { return heard > before; }, kWaitMs));

        // The path is again taken ahead of `make`. This time the response follows the reply
        // directly, so the test also covers a choice that arrives with no pause after the call
        // returns.
        owner.answer(request.method, {path(nextRequest())}, chosen);
        const int last = heard;
        make();
        EXPECT_TRUE(QTest::qWaitFor([&] { return heard > last; }, kWaitMs));
    }
}

TEST_F(HostileBusTest, ScreenSaver) {
    const QString inhibit = "org.freedesktop.ScreenSaver.Inhibit";
    const QString uninhibit = "org.freedesktop.ScreenSaver.UnInhibit";
    ASSERT_TRUE(owner.own("org.freedesktop.ScreenSaver"));
    ScreenSaverInhibitor inhibitor(QDBusConnection::sessionBus());
    QObject context;
    // An answer that is not one cookie is a refusal.
    for (const QVariantList& body : hostileBodies({7u})) {
        owner.answer(inhibit, body);
        bool refused = false;
        inhibitor.preventDisplaySleep("Film", &context, [&] { refused = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return refused; }, kWaitMs))
            << "an answer of " << body.size() << " arguments was taken for a cookie";
    }
    owner.answer(inhibit, {7u});
    owner.answer(uninhibit, {});
    bool refused = false;
    // Released at once, without waiting for the cookie in between. UnInhibit must still be sent,
    // and exactly one is expected, as just one request in this test was granted a cookie.
    inhibitor.release(inhibitor.preventDisplaySleep("Film", &context, [&] { refused = true; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.answered(uninhibit) == 1; }, kWaitMs));
    EXPECT_FALSE(refused);
}

TEST_F(HostileBusTest, AccessibleObjects) {
    // The list needs a registration of its own besides its element's, since GetChildren answers
    // with an array of references.
    qDBusRegisterMetaType<ObjectRef>();
    qDBusRegisterMetaType<QList<ObjectRef>>();
    const QString entry = "/org/a11y/atspi/accessible/1";
    const QString accessible = AtspiBus::accessible + '.';
    const QString textInterface = AtspiBus::text + '.';
    using AtspiBus::Ref;
    // Reads of the entry; each waits for this thread to answer.
    using Read = std::function<void(QDBusConnection, const Ref&, QDeadlineTimer)>;
    const Read children = [](QDBusConnection bus, const Ref& object, QDeadlineTimer deadline) {
        AtspiBus::children(bus, object, deadline);
    };
    // Fewer than the five it counts: one at a time.
    const Read someChildren = [](QDBusConnection bus, const Ref& object, QDeadlineTimer deadline) {
        AtspiBus::children(bus, object, deadline, 2);
    };
    const Read text = [](QDBusConnection bus, const Ref& object, QDeadlineTimer deadline) {
        AtspiBus::textOf(bus, object, 100, deadline);
    };
    const Read selection = [](QDBusConnection bus, const Ref& object, QDeadlineTimer deadline) {
        AtspiBus::selection(bus, object, deadline);
    };
    const Read focus = [](QDBusConnection bus, const Ref& object, QDeadlineTimer deadline) {
        AtspiBus::focusedChain(bus, object, deadline);
        AtspiBus::roleName(bus, object, deadline);
    };
    // Addresses the entry by the peer's unique name, which is why no service name is owned in this
    // test. Each read gets a new deadline, so time spent on one malformed answer isn't taken from
    // the next.
    const auto read = [&](const Read& f) {
        return callOffThread([&] {
            return f(QDBusConnection::sessionBus(), {owner.uniqueName(), entry},
                     QDeadlineTimer(kWaitMs));
        });
    };
    // A focused entry holding "abcde" with all of it selected, which says it
    // has five children, lists one, itself, and gives itself at every index;
    // and what reads each answer.
    struct Answer {
        QString method;
        QVariantList valid;
        Read read;
    };
    // A single answer serves all property reads, so the 5 stands both for the number of children
    // and for the length of "abcde". Each row names a read that leads to its method:
    // `someChildren`, for example, is there because `children` is served by GetChildren.
    const QList<Answer> answers{
        {accessible + "GetChildren",
         {QVariant::fromValue(QList<ObjectRef>{{owner.uniqueName(), QDBusObjectPath(entry)}})},
         children},
        {accessible + "GetChildAtIndex",
         {QVariant::fromValue(ObjectRef{owner.uniqueName(), QDBusObjectPath(entry)})},
         someChildren},
        {accessible + "GetState",
         {QVariant::fromValue(QList<uint>{AtspiBus::focusedState | AtspiBus::showingState, 0u})},
         focus},
        {accessible + "GetRoleName", {"entry"}, focus},
        {kProperties + ".Get", {variant(5)}, text},
        {textInterface + "GetText", {"abcde"}, text},
        {textInterface + "GetNSelections", {1}, selection},
        {textInterface + "GetSelection", {0, 5}, selection},
    };
    // The full valid set comes first, since one read may ask several methods. The loop then spoils
    // one answer at a time and restores it; what a read returns meanwhile is ignored, as long as
    // it returns.
    for (const Answer& answer : answers) owner.answer(answer.method, answer.valid);
    for (const Answer& answer : answers) {
        for (const QVariantList& body : hostileBodies(answer.valid)) {
            owner.answer(answer.method, body);
            read(answer.read);
        }
        owner.answer(answer.method, answer.valid);
    }
    const auto all = callOffThread([&] {
        QDBusConnection bus = QDBusConnection::sessionBus();
        const Ref object{owner.uniqueName(), entry};
        // One deadline covers the whole series of reads, unlike in the loop above, so together
        // they have ten seconds.
        const QDeadlineTimer deadline(kWaitMs);
        return std::tuple(AtspiBus::children(bus, object, deadline).size() +
                              AtspiBus::children(bus, object, deadline, 2).size(),
                          AtspiBus::state(bus, object, deadline),
                          AtspiBus::roleName(bus, object, deadline),
                          AtspiBus::textOf(bus, object, 100, deadline),
                          AtspiBus::selection(bus, object, deadline),
                          AtspiBus::focusedChain(bus, object, deadline).size());
    });
    // The 3 is the one child from GetChildren plus the two fetched by index when the limit is 2.
    // The selection from 0 to 5 is the whole of "abcde". The entry lists itself as its own child,
    // so a chain of length 1 shows that following the focus stops there and doesn't go round in
    // circles.
    EXPECT_EQ(all, std::tuple(qsizetype(3), AtspiBus::focusedState | AtspiBus::showingState,
                              QString("entry"), std::optional<QString>("abcde"),
                              std::optional<QString>("abcde"), qsizetype(1)))
        << "the valid answers were not read";
}

TEST_F(HostileBusTest, MprisPlayers) {
    const QString mpris = "/org/mpris/MediaPlayer2";
    // The same map answers GetAll for any interface, so it holds the player's properties together
    // with DesktopEntry, which belongs to the MPRIS root interface. MPRIS counts time in
    // microseconds: the position is 5 seconds into a track of 3 minutes. The qlonglong casts keep
    // the 64-bit type it prescribes.
    const QVariantMap player{
        {"PlaybackStatus", "Playing"},
        {"Rate", 1.0},
        {"Position", qlonglong(5000000)},
        {"Metadata", QVariantMap{{"mpris:trackid", path("/org/mpris/MediaPlayer2/Track/1")},
                                 {"xesam:title", "Kołysanka"},
                                 {"xesam:artist", QStringList{"Kapela"}},
                                 {"mpris:length", qlonglong(180000000)},
                                 {"mpris:artUrl", "file:///tmp/okladka.png"}}},
        {"DesktopEntry", "vlc"},
    };
    ASSERT_TRUE(owner.own("org.mpris.MediaPlayer2.hostile"));
    owner.answer(kProperties + ".GetAll", {player});
    owner.answer(kProperties + ".Get", {variant(qlonglong(5000000))});
    MprisNowPlayingInfo info(QDBusConnection::sessionBus());
    QObject::connect(&info, &NowPlayingInfo::changed, [&] { ++heard; });
    info.startWatching();
    // `players()` waits for answers that this thread gives, hence the call from another one. Just
    // the number of players is kept.
    auto read = [&] { return callOffThread([&] { return info.players(); }).items.size(); };
    for (const QVariantList& body : hostileBodies({player})) {
        owner.answer(kProperties + ".GetAll", body);
        read();
    }
    owner.answer(kProperties + ".GetAll", {player});
    EXPECT_EQ(read(), 1);

    // Any program may be a player: every one is heard.
    const BusMessage changed = propertiesChanged(mpris, "org.mpris.MediaPlayer2.Player", player);
    hostileMessages(stranger, changed);
    hostileMessages(owner, changed);
    // The properties are the same in both messages, yet each must be heard: the signal alone is
    // enough, even if nothing differs from before.
    heardEach(stranger, {changed});
    heardEach(owner, {changed});
    // Still one player: the stranger's signals were heard but didn't add it to the list, as it
    // owns no player name.
    EXPECT_EQ(read(), 1);
}

TEST_F(HostileBusTest, OwnMediaPlayer) {
    const QString self = QDBusConnection::sessionBus().baseService();
    const QString mpris = "/org/mpris/MediaPlayer2";
    const QString playerInterface = "org.mpris.MediaPlayer2.Player";
    MprisNowPlayingCenter center;
    // Counts the commands that reach the program and reports success, so that the final PlayPause
    // gets a proper reply and not an error.
    center.setCommandHandler([&](NowPlayingCenter::Command) {
        ++heard;
        return NowPlayingCenter::CommandStatus::success;
    });
    NowPlayingCenter::Info item;
    item.title = "Radio Kraków";
    center.publish(item, NowPlayingCenter::PlaybackState::playing);
    // The last field is the program's own bus name. Since it isn't empty, hostileMessages makes
    // method calls and demands a reply to each. PlayPause must stay first in the list, as the end
    // of the test picks it by position.
    const QList<BusMessage> methods{
        {mpris, playerInterface, "PlayPause", {}, self},
        {mpris, playerInterface, "Seek", {qlonglong(1)}, self},
        {mpris, playerInterface, "SetPosition", {path("/x"), qlonglong(1)}, self},
        {mpris, playerInterface, "OpenUri", {"file:///tmp/a.ogg"}, self},
        {mpris, "org.mpris.MediaPlayer2", "Raise", {}, self},
        {mpris, kProperties, "Get", {playerInterface, "Metadata"}, self},
        {mpris, kProperties, "GetAll", {playerInterface}, self},
        {mpris, kProperties, "Set", {playerInterface, "Volume", variant(0.5)}, self},
    };
    for (const BusMessage& method : methods) hostileMessages(stranger, method);
    // With valid arguments any kind of reply is enough here, an error included, since a player
    // needn't support each of these methods. The strict check below is for PlayPause alone: a
    // normal reply, and a command that reaches the handler.
    for (const BusMessage& method : methods)
        EXPECT_NE(stranger.call(method).type(), QDBusMessage::InvalidMessage);
    const int before = heard;
    EXPECT_EQ(stranger.call(methods.first()).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard > before; }, kWaitMs));
}

TEST_F(HostileBusTest, OwnServices) {
    const QString self = QDBusConnection::sessionBus().baseService();
    DBusServicesProvider services(QDBusConnection::sessionBus());
    // The object has to be on the bus before the peer calls it, and the test stops here if it
    // can't be published.
    ASSERT_TRUE(services.publish());
    QObject::connect(&services, &ServicesProvider::requested, [&] { ++heard; });
    const QList<BusMessage> methods{
        {DBusServicesProvider::kPath,
         DBusServicesProvider::kInterface,
         "TranslateInNotch",
         {"Dzień dobry"},
         self},
        {DBusServicesProvider::kPath,
         DBusServicesProvider::kInterface,
         "SummarizeInNotch",
         {"Dzień dobry"},
         self},
    };
    for (const BusMessage& method : methods) hostileMessages(stranger, method);
    for (const BusMessage& method : methods) {
        // Read before the call, since the request may be reported before the reply gets back to
        // the peer. Both are needed: the caller gets a normal reply, and the program is told of
        // the request.
        const int before = heard;
        EXPECT_EQ(stranger.call(method).type(), QDBusMessage::ReplyMessage);
        EXPECT_TRUE(QTest::qWaitFor([&] { return heard > before; }, kWaitMs))
            << method.member.toStdString() << " went unheard";
    }
}

}  // namespace
