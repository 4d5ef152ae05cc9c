#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <functional>
#include <memory>
#include <optional>

#include "platform/LocationManager.h"
#include "platform/linux/TimeZonePlace.h"

class SerialQueue;

// Location through GeoClue2 on the system bus: one client at city accuracy,
// started for a request and stopped after its first fix. The desktop's
// GeoClue agent asks the user when the client starts; a refusal reads as
// denied, no GeoClue that answers as restricted, told apart as one that is
// on the bus or startable but silent (it waits for a desktop agent that a
// bare window manager never starts), none at all, or one installed with no
// system bus to reach it. Where GeoClue cannot answer, the place of the
// system's time zone stands in, granted and approximate; a refusal has no
// stand-in.
// GeoClue cannot be asked whether it would allow us, so a refusal is
// believed for a minute only: then the next request asks again, and a user
// who turned location on (or installed GeoClue) is heard. Every call is
// asynchronous.
class GeoClueLocationManager : public LocationManager {
    Q_OBJECT
public:
    using ZonePlace = std::function<std::optional<GeoCoordinate>()>;
    using Installed = std::function<bool()>;

    // `zonePlace` runs once, off the main thread; `installed`, whether
    // GeoClue is installed for a system bus, off it where there is no bus.
    explicit GeoClueLocationManager(QDBusConnection bus = QDBusConnection::systemBus(),
                                    ZonePlace zonePlace = TimeZonePlace::ofSystem,
                                    Installed installed = installedOnMachine);
    ~GeoClueLocationManager() override;

    Authorization authorization() const override;
    bool approximate() const override { return m_approximate; }
    Outage outage() const override { return m_outage; }
    void requestAuthorization() override;
    void requestLocation() override;
    // GNOME's location panel; KDE Plasma and bare window managers have none.
    bool hasSettings() const override { return !m_settings.isEmpty(); }
    bool openSettings() override;

    // GeoClue's service file is in a system bus's service folder.
    static bool installedOnMachine();

private slots:
    void locationUpdated(const QDBusObjectPath& previous, const QDBusObjectPath& current);

private:
    void ensureStarted();
    void start();
    void readLocation(const QString& path);
    void stop();
    void refused(const QString& errorName, const QString& message);
    void findOutage(std::function<void(Outage)> found);
    void settle(Authorization next, Outage outage, const QString& message);
    void setAuthorization(Authorization next, Outage outage);
    bool unavailable() const;
    void answerWithZonePlace();

    QDBusConnection m_bus;
    QString m_settings;  // the program that shows the desktop's location settings
    Installed m_installed;
    Authorization m_authorization = Authorization::notDetermined;
    Outage m_outage = Outage::absent;
    QString m_client;  // object path of our client, once made
    QString m_fix;     // object path of the latest location
    bool m_starting = false;
    bool m_started = false;
    bool m_wantFix = false;
    double m_refusedAt = 0;  // monotonic seconds
    std::unique_ptr<SerialQueue> m_queue;
    std::optional<GeoCoordinate> m_zonePlace;  // once looked up
    bool m_approximate = false;
};
