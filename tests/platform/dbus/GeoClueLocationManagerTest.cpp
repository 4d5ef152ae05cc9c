#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "FakeGeoClue.h"
#include "fakes/FakePlatform.h"
#include "platform/linux/GeoClueLocationManager.h"

namespace {

using Authorization = LocationManager::Authorization;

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
    EXPECT_TRUE(QTest::qWaitFor([&] { return !geoclue.client.active; }, 5000));

    // The next request starts the same client again.
    manager.requestLocation();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fixes.size() == 2; }, 5000));
    EXPECT_EQ(geoclue.client.starts, 2);
}

TEST(GeoClueLocationManager, ARefusalIsDeniedAndAskedAgainAfterAMinute) {
    FakePlatform platform;
    FakeGeoClue geoclue;
    geoclue.client.refuse = true;
    GeoClueLocationManager manager(QDBusConnection::sessionBus());
    QSignalSpy failures(&manager, &LocationManager::failed);

    manager.requestLocation();
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures.size() == 1; }, 5000));
    EXPECT_EQ(manager.authorization(), Authorization::denied);
    platform.clock.advance(61);
    EXPECT_EQ(manager.authorization(), Authorization::notDetermined);
}

TEST(GeoClueLocationManager, WithoutGeoClueOrWithoutASystemBusLocationIsRestricted) {
    FakePlatform platform;
    // A machine without a system bus at all, as in a container.
    const QDBusConnection noBus =
        QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "brimlet-no-bus");
    ASSERT_FALSE(noBus.isConnected());
    for (const QDBusConnection& bus : {QDBusConnection::sessionBus(), noBus}) {
        GeoClueLocationManager manager(bus);
        QSignalSpy changes(&manager, &LocationManager::authorizationChanged);
        manager.requestAuthorization();
        ASSERT_TRUE(QTest::qWaitFor([&] { return changes.size() == 1; }, 5000))
            << bus.name().toStdString();
        EXPECT_EQ(manager.authorization(), Authorization::restricted);
    }
}

}  // namespace
