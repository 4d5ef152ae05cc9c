/*
 * Requests only raise counters; nothing is answered until the test delivers locations, reports a
 * failure or changes the authorization. Those signals go out even when nothing was requested.
 */
#pragma once

#include "platform/LocationManager.h"

// A location service that tests answer by hand; it counts what was asked.
class FakeLocationManager : public LocationManager {
public:
    Authorization authorization() const override { return status; }
    void requestAuthorization() override { ++authorizationRequests; }
    void requestLocation() override { ++locationRequests; }
    bool hasSettings() const override { return settings; }
    bool approximate() const override { return approximateFix; }
    Outage outage() const override { return outageKind; }
    bool openSettings() override {
        // Adds 1 when there are settings to open and 0 otherwise, so only successful openings
        // count.
        settingsOpened += settings;
        return settings;
    }

    void setAuthorization(Authorization next) {
        // Set before the signal, so a slot that reads `authorization` gets the new value.
        status = next;
        emit authorizationChanged();
    }
    void deliver(const QList<GeoCoordinate>& locations) { emit locationsUpdated(locations); }
    void fail() { emit failed(QStringLiteral("no fix")); }

    Authorization status = Authorization::granted;
    int authorizationRequests = 0;
    int locationRequests = 0;
    bool settings = true;
    bool approximateFix = false;
    Outage outageKind = Outage::absent;
    int settingsOpened = 0;
};
