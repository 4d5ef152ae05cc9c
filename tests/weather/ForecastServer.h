#pragma once

#include <QTest>
#include <algorithm>

#include "ForecastFixture.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/LoopbackHttpServer.h"
#include "weather/WeatherService.h"

// A loopback forecast and geocoding service that the weather service is
// pointed at, answering a good forecast for Kraków.
struct ForecastServer {
    explicit ForecastServer(FakePlatform& platform) : platform(platform) {
        server.route("/v1/forecast", {200, ForecastFixture(platform.clock.now()).json()});
        server.route("/reverse", {200, R"({"address":{"city":"Kraków","country_code":"pl"}})"});
        platform.defaults.setValue("weather.forecastURL", server.baseUrl().toString());
        platform.defaults.setValue("weather.geocoderURL", server.baseUrl().toString());
    }

    int forecastRequests() const {
        return int(std::count_if(server.requests.begin(), server.requests.end(),
                                 [](const auto& r) { return r.url.path() == "/v1/forecast"; }));
    }

    // Answers the pending location request and waits for the forecast.
    bool deliverFix() {
        platform.location.deliver({{50.06, 19.94}});
        return QTest::qWaitFor([] { return !WeatherService::shared().loading(); }, 10000);
    }

    FakePlatform& platform;
    LoopbackHttpServer server;
};
