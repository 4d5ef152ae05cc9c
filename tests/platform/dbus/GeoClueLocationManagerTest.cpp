/*
 * Checks how a location is obtained from GeoClue over D-Bus and what is reported when that fails.
 * The tests put a fake, a silent or a mocked service on the session bus, ask the manager for a fix
 * or for authorization, and turn the event loop until its signals arrive. A failure is remembered
 * for a minute, which the tests pass by moving the fake platform's clock instead of waiting.
 * Services are scoped with care, since the state of the bus at the moment of asking decides the
 * outcome.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "FakeGeoClue.h"
#include "fakes/FakePlatform.h"
#include "platform/linux/GeoClueLocationManager.h"
#include "support/DBusMock.h"
#include "support/PrivateBus.h"

namespace {

using Authorization = LocationManager::Authorization;

// Authorization is undetermined until a fix has come in, and turns to granted with it. The
// accuracy and the desktop id are read from the fake client, so they show what the manager really
// sent.
TEST(GeoClueLocationManager, OneFixAtCityAccuracyThenTheClientStops) {
    FakePlatform platform;
    FakeGeoClue geoclue;
    geoclue.location.latitude = 52.2297;
    geoclue.location.longitude = 21.0122;
    GeoClueLocationManager manager(QDBusConnection::sessionBus());
    EXPECT_EQ(manager.authorization(), Authorization::notDetermined);
    QSignalSpy fixes(&manager, &LocationManager::locationsUpdated);

    manager.requestLocation();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fixes.size() == 1; }, 5000));
    const auto locations = fixes.first().first().value<QList<GeoCoordinate>>();
    EXPECT_EQ(locations, (QList<GeoCoordinate>{{52.2297, 21.0122}}));
    EXPECT_EQ(manager.authorization(), Authorization::granted);
    EXPECT_EQ(geoclue.client.accuracy, 4u);
    EXPECT_EQ(geoclue.client.desktopId, "brimlet");
    // Stopping is a call of its own over the bus and may land after the fix, so it is waited for
    // separately.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !geoclue.client.active; }, 5000));

    // The next request starts the same client again.
    manager.requestLocation();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fixes.size() == 2; }, 5000));
    // Two starts on the one fake client show that the manager started it afresh for the second
    // request.
    EXPECT_EQ(geoclue.client.starts, 2);
}

TEST(GeoClueLocationManager, ARefusalIsDeniedAndAskedAgainAfterAMinute) {
    FakePlatform platform;
    FakeGeoClue geoclue;
    geoclue.client.refuse = true;
    GeoClueLocationManager manager(QDBusConnection::sessionBus(),
                                   [] { return std::optional<GeoCoordinate>(); });
    QSignalSpy failures(&manager, &LocationManager::failed);

    manager.requestLocation();
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures.size() == 1; }, 5000));
    EXPECT_EQ(manager.authorization(), Authorization::denied);
    // 61 seconds is just past the minute. The authorization is read straight after, with no turn
    // of the event loop, so the denial has to lapse by the clock alone.
    platform.clock.advance(61);
    EXPECT_EQ(manager.authorization(), Authorization::notDetermined);
}

// A GeoClue that owns its name or can be started but gives no client is
// told apart from none at all, soon; without a system bus an installed
// GeoClue is unreachable, not missing.
TEST(GeoClueLocationManager, AGeoClueThatDoesNotAnswerIsToldApartFromNone) {
    using Outage = LocationManager::Outage;
    FakePlatform platform;
    // A machine without a system bus at all, as in a container.
    const QDBusConnection noBus =
        QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "brimlet-no-bus");
    ASSERT_FALSE(noBus.isConnected());
    // Makes a new manager for each case, so a remembered failure does not leak into the next one.
    // `installed` is what the manager is told when it asks whether GeoClue is on the machine. If
    // no change is heard in time the result is empty, which equals no Outage and fails the
    // caller's check.
    const auto outageOn = [](const QDBusConnection& bus, bool installed) {
        GeoClueLocationManager manager(
            bus, [] { return std::optional<GeoCoordinate>(); }, [installed] { return installed; });
        QSignalSpy changes(&manager, &LocationManager::authorizationChanged);
        manager.requestAuthorization();
        // Well within the bus's own 25 s for an unanswered call.
        if (!QTest::qWaitFor([&] { return changes.size() == 1; }, 12000))
            return std::optional<Outage>();
        EXPECT_EQ(manager.authorization(), Authorization::restricted);
        return std::optional<Outage>(manager.outage());
    };
    // Without a bus the installed flag decides: true gives unreachable, false gives absent. With a
    // working bus the flag no longer counts: it is true in the third case, yet the answer is
    // absent, as the name has no owner and cannot be started.
    EXPECT_EQ(outageOn(noBus, true), Outage::unreachable);
    EXPECT_EQ(outageOn(noBus, false), Outage::absent);
    EXPECT_EQ(outageOn(QDBusConnection::sessionBus(), true), Outage::absent);
    {
        SilentGeoClue geoclue;
        // The service owns its name, and that outweighs the flag, which says it is not installed.
        EXPECT_EQ(outageOn(QDBusConnection::sessionBus(), false), Outage::silent);
        // The manager asks once and does not repeat a call that got no answer.
        EXPECT_EQ(geoclue.requests, 1);
    }
    // Startable, though what it starts fails.
    PrivateBus::ProvidedServices services;
    // The bus now lists the name as startable, but the program behind it does not exist, so
    // starting it fails. That counts as silent, not absent.
    ASSERT_TRUE(services.provide("org.freedesktop.GeoClue2", "/nonexistent/geoclue"));
    EXPECT_EQ(outageOn(QDBusConnection::sessionBus(), false), Outage::silent);
}

// Where GeoClue cannot answer, the place of the system's time zone stands in,
// approximate; a GeoClue that refuses has no stand-in, and one that comes
// later is heard once the minute is over.
TEST(GeoClueLocationManager, WithoutGeoClueTheTimeZonesPlaceStandsInButNotForARefusal) {
    FakePlatform platform;
    const GeoCoordinate warsaw{52.25, 21.0};
    const auto zone = [warsaw] { return std::optional<GeoCoordinate>(warsaw); };
    {
        SCOPED_TRACE("refused");
        // GeoClue in a process of its own, refusing the client's start as
        // its configuration or agent does.
        DBusMock geoclue("org.freedesktop.GeoClue2", "/org/freedesktop/GeoClue2/Manager",
                         "org.freedesktop.GeoClue2.Manager");
        ASSERT_TRUE(geoclue.isRunning());
        // The body is Python run inside the mock. The first GetClient makes the client object and
        // later ones return the same path, as adding a path twice would fail. Start then raises
        // AccessDenied, which the manager must read as a refusal and not as an outage.
        geoclue.mock("/org/freedesktop/GeoClue2/Manager", "AddMethod",
                     {"org.freedesktop.GeoClue2.Manager", "GetClient", "", "o", R"py(
path = '/org/freedesktop/GeoClue2/Client/1'
if path not in objects:
    self.AddObject(path, 'org.freedesktop.GeoClue2.Client',
                   {'DesktopId': '', 'RequestedAccuracyLevel': dbus.UInt32(0)},
                   [('Start', '', '', "raise dbus.exceptions.DBusException('Geolocation disabled for UID 1000', name='org.freedesktop.DBus.Error.AccessDenied')"),
                    ('Stop', '', '', '')])
ret = dbus.ObjectPath(path)
)py"});
        GeoClueLocationManager manager(QDBusConnection::sessionBus(), zone);
        QSignalSpy fixes(&manager, &LocationManager::locationsUpdated);
        QSignalSpy failures(&manager, &LocationManager::failed);
        manager.requestLocation();
        ASSERT_TRUE(QTest::qWaitFor([&] { return failures.size() == 1; }, 5000));
        EXPECT_EQ(manager.authorization(), Authorization::denied);
        // The time zone has a place to offer here, so the missing fix shows that it was held back
        // on purpose.
        EXPECT_EQ(fixes.size(), 0);
    }
    SCOPED_TRACE("absent");
    GeoClueLocationManager manager(QDBusConnection::sessionBus(), zone);
    QSignalSpy fixes(&manager, &LocationManager::locationsUpdated);
    QSignalSpy changes(&manager, &LocationManager::authorizationChanged);
    manager.requestAuthorization();
    // The number of changes on the way to granted is left open; the final state is waited for on
    // its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.size() >= 1; }, 5000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return manager.authorization() == Authorization::granted; }, 5000));
    manager.requestLocation();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fixes.size() == 1; }, 5000));
    EXPECT_EQ(fixes.last().first().value<QList<GeoCoordinate>>(), QList<GeoCoordinate>{warsaw});
    EXPECT_TRUE(manager.approximate());

    FakeGeoClue geoclue;
    geoclue.location.latitude = 50.06;
    geoclue.location.longitude = 19.94;
    manager.requestLocation();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fixes.size() == 2; }, 5000));
    EXPECT_TRUE(manager.approximate()) << "GeoClue's failure holds for a minute";
    platform.clock.advance(61);
    // With the minute over, this request goes to GeoClue, and the third fix carries its
    // coordinates and is no longer approximate.
    manager.requestLocation();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fixes.size() == 3; }, 5000));
    EXPECT_EQ(fixes.last().first().value<QList<GeoCoordinate>>(),
              (QList<GeoCoordinate>{{50.06, 19.94}}));
    EXPECT_FALSE(manager.approximate());
}

}  // namespace
