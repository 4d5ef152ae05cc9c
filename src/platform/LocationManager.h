#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

// A place on Earth in degrees (north and east positive).
struct GeoCoordinate {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const GeoCoordinate&) const = default;
};

// The machine's location service, asked for one fix at a time at city
// accuracy. Answers arrive as signals on the thread that made it.
class LocationManager : public QObject {
    Q_OBJECT
public:
    enum class Authorization { notDetermined, restricted, denied, granted };
    // What keeps a restricted location out of reach: a location service
    // that is there (running or startable) but does not answer us, none at
    // all, or one installed where no system bus carries it.
    enum class Outage { silent, absent, unreachable };

    static std::unique_ptr<LocationManager> createDefault();

    virtual Authorization authorization() const = 0;
    // Asks the user (or the desktop's agent); the answer comes as
    // `authorizationChanged`.
    virtual void requestAuthorization() = 0;
    // One fix, then the service stops: `locationsUpdated` or `failed`.
    virtual void requestLocation() = 0;
    // Whether this desktop has location settings where the user allows
    // programs to use the location, and opening them; false when it has none
    // or they did not open.
    virtual bool hasSettings() const = 0;
    virtual bool openSettings() = 0;
    // The last fix is only the coarse place of the system's time zone, no
    // location service having answered.
    virtual bool approximate() const { return false; }
    // Why the authorization is restricted; meaningless otherwise.
    virtual Outage outage() const { return Outage::absent; }

signals:
    void authorizationChanged();
    void locationsUpdated(const QList<GeoCoordinate>& locations);
    void failed(const QString& error);
};
