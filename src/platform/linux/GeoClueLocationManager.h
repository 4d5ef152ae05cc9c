#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>

#include "platform/LocationManager.h"

// Location through GeoClue2 on the system bus: one client at city accuracy,
// started for a request and stopped after its first fix. The desktop's
// GeoClue agent asks the user when the client starts; a refusal reads as
// denied, no GeoClue at all as restricted. GeoClue cannot be asked whether
// it would allow us, so a refusal is believed for a minute only: then the next
// request asks again, and a user who turned location on is heard. Every call
// is asynchronous.
class GeoClueLocationManager : public LocationManager {
    Q_OBJECT
public:
    explicit GeoClueLocationManager(QDBusConnection bus = QDBusConnection::systemBus());
    ~GeoClueLocationManager() override;

    Authorization authorization() const override;
    void requestAuthorization() override;
    void requestLocation() override;
    // GNOME's location panel; KDE Plasma and bare window managers have none.
    bool hasSettings() const override { return !m_settings.isEmpty(); }
    bool openSettings() override;

private slots:
    void locationUpdated(const QDBusObjectPath& previous, const QDBusObjectPath& current);

private:
    void ensureStarted();
    void start();
    void readLocation(const QString& path);
    void stop();
    void refused(const QString& errorName, const QString& message);
    void setAuthorization(Authorization next);

    QDBusConnection m_bus;
    QString m_settings;  // the program that shows the desktop's location settings
    Authorization m_authorization = Authorization::notDetermined;
    QString m_client;  // object path of our client, once made
    QString m_fix;     // object path of the latest location
    bool m_starting = false;
    bool m_started = false;
    bool m_wantFix = false;
    double m_refusedAt = 0;  // monotonic seconds
};
