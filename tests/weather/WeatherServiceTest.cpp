/*
 * Drives the shared weather service through its cycle: refresh() asks for a location, the
 * delivered fix leads to geocoding and forecast requests on a loopback server, and the reply
 * becomes the snapshot. Time moves by hand on the fake clock, so waits of many minutes take none.
 * Counts of location and web requests tell whether a refresh started a cycle or was held back.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "ForecastServer.h"
#include "weather/NaturalSky.h"
#include "weather/WeatherService.h"

namespace {

using Authorization = LocationManager::Authorization;

// The service against the fake location and a loopback forecast and
// geocoding service.
class WeatherServiceTest : public ::testing::Test {
protected:
    // One whole cycle: refresh, a fix, the reply applied.
    void completeCycle() {
        // Counted relative to the requests so far, so a test can run several cycles. The check
        // after refresh() stops a held-back refresh here, before a fix is delivered that nobody
        // asked for.
        const int asked = platform.location.locationRequests;
        service.refresh();
        ASSERT_EQ(platform.location.locationRequests, asked + 1);
        ASSERT_TRUE(web.deliverFix());
    }
    int forecastRequests() const { return web.forecastRequests(); }

    // The order of these members matters: the server is built on the platform, and the reference
    // below it is bound to a member of that server.
    FakePlatform platform;
    ForecastServer web{platform};
    LoopbackHttpServer& server = web.server;
    WeatherService& service = WeatherService::shared();
};

TEST_F(WeatherServiceTest, AFixIsNamedAndItsForecastPublished) {
    completeCycle();
    ASSERT_TRUE(service.snapshot());
    EXPECT_EQ(service.snapshot()->city, "Kraków");
    EXPECT_EQ(service.snapshot()->temperature, 21.5);
    EXPECT_EQ(service.coordinate(), (GeoCoordinate{50.06, 19.94}));
    EXPECT_EQ(platform.defaults.stringValue("countryCode"), "PL");
    EXPECT_TRUE(NaturalSky::forecastSunTimes());
    ASSERT_EQ(forecastRequests(), 1);
    // The place is looked up before the forecast, so the first request is the geocoding one and
    // the last is the forecast.
    const auto& request = server.requests.last();
    EXPECT_EQ(request.url.query(QUrl::FullyDecoded).left(35),
              "latitude=50.06&longitude=19.94&curr");
    const auto& geocoding = server.requests.first();
    EXPECT_EQ(geocoding.url.path(), "/reverse");
    EXPECT_TRUE(geocoding.headers.value("user-agent").startsWith("Brimlet/"));
}

TEST_F(WeatherServiceTest, AForecastIsAskedForAtMostOncePerFifteenMinutes) {
    completeCycle();
    // 899 s is still inside the 900 s interval and asks nothing; two more seconds make 901 and a
    // new cycle starts.
    platform.clock.advance(899);
    service.refresh();
    EXPECT_EQ(platform.location.locationRequests, 1);
    platform.clock.advance(2);
    completeCycle();
    EXPECT_EQ(forecastRequests(), 2);
    // The place was named already: no second geocoding request.
    EXPECT_EQ(server.requests.size(), 3);
}

TEST_F(WeatherServiceTest, AStuckCycleIsAbandonedAfterThirtySeconds) {
    service.refresh();
    // No fix arrives here. At 20 s the pending cycle still blocks a second request; at 31 s it
    // counts as stuck and a new one replaces it.
    platform.clock.advance(20);
    service.refresh();
    EXPECT_EQ(platform.location.locationRequests, 1);
    platform.clock.advance(11);
    service.refresh();
    EXPECT_EQ(platform.location.locationRequests, 2);
    EXPECT_TRUE(service.loading());
}

TEST_F(WeatherServiceTest, AuthorizationIsAskedFirstAndItsGrantStartsTheCycle) {
    platform.location.status = Authorization::notDetermined;
    service.refresh();
    EXPECT_EQ(platform.location.authorizationRequests, 1);
    EXPECT_EQ(platform.location.locationRequests, 0);
    // Waiting for the user's answer does not count as loading. The grant below starts the location
    // request by itself, with no second refresh().
    EXPECT_FALSE(service.loading());
    platform.location.setAuthorization(Authorization::granted);
    EXPECT_EQ(platform.location.locationRequests, 1);
}

TEST_F(WeatherServiceTest, ARefusalKeepsTheLastForecast) {
    completeCycle();
    platform.location.setAuthorization(Authorization::denied);
    // Past the fifteen minutes, so it is the refusal and not the interval that holds the request
    // back.
    platform.clock.advance(901);
    service.refresh();
    EXPECT_TRUE(service.denied());
    EXPECT_TRUE(service.snapshot());
    EXPECT_EQ(platform.location.locationRequests, 1);
}

TEST_F(WeatherServiceTest, AFailedForecastBacksOffAndKeepsTheLastOne) {
    completeCycle();
    const auto before = service.snapshot();
    // The status is 200, so the failure comes from a body that cannot be parsed.
    server.route("/v1/forecast", {200, "not json"});
    platform.clock.advance(901);
    completeCycle();
    EXPECT_EQ(service.snapshot(), before);

    // Views that show again at once do not ask again at once.
    service.refresh();
    EXPECT_EQ(platform.location.locationRequests, 2);
    // A failed forecast is retried far sooner than a good one is renewed: 61 s are enough here,
    // against the 900 s after a success.
    platform.clock.advance(61);
    service.refresh();
    EXPECT_EQ(platform.location.locationRequests, 3);
}

TEST_F(WeatherServiceTest, WithoutAPlaceNameTheCityIsMyLocation) {
    // The address has a country but no place. The country code is still stored, in upper case.
    server.route("/reverse", {200, R"({"address":{"country_code":"de"}})"});
    completeCycle();
    ASSERT_TRUE(service.snapshot());
    EXPECT_EQ(service.snapshot()->city, "Moja lokalizacja");
    EXPECT_EQ(platform.defaults.stringValue("countryCode"), "DE");
}

TEST_F(WeatherServiceTest, ALocationFailureOrAnEmptyFixEndsTheCycle) {
    service.refresh();
    platform.location.fail();
    EXPECT_FALSE(service.loading());
    service.refresh();
    platform.location.deliver({});
    EXPECT_FALSE(service.loading());
    EXPECT_FALSE(service.coordinate());
    // Neither ending got as far as geocoding or the forecast.
    EXPECT_TRUE(server.requests.isEmpty());
}

}  // namespace
