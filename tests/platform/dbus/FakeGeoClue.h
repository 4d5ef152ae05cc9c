/*
 * Imitates the GeoClue2 location service on the session bus, once as a working service and once as
 * one that leaves its caller waiting. In the working one a caller gets the client's path from
 * GetClient, sets the client's properties and calls Start, then reads the coordinates from the
 * location object that the LocationUpdated signal names. Tests steer this through public fields
 * and read the counters afterwards. Both managers claim the same service name, so a bus can have
 * one of them at a time.
 */
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QTimer>

inline constexpr char kGeoClueClientPath[] = "/org/freedesktop/GeoClue2/Client/1";
inline constexpr char kGeoClueLocationPath[] = "/org/freedesktop/GeoClue2/Location/1";

class FakeGeoClueLocation : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.GeoClue2.Location")
    Q_PROPERTY(double Latitude MEMBER latitude)
    Q_PROPERTY(double Longitude MEMBER longitude)
public:
    // Read from the bus at each property request, so a test sets them before the caller follows
    // LocationUpdated here.
    double latitude = 0;
    double longitude = 0;
};

class FakeGeoClueClient : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.GeoClue2.Client")
    Q_PROPERTY(QString DesktopId MEMBER desktopId)
    Q_PROPERTY(uint RequestedAccuracyLevel MEMBER accuracy)
public:
    explicit FakeGeoClueClient(QDBusConnection bus) : m_bus(std::move(bus)) {}

    QString desktopId;
    uint accuracy = 0;
    bool refuse = false;
    int starts = 0;
    int stops = 0;
    bool active = false;

public slots:
    Q_SCRIPTABLE void Start() {
        // Counted ahead of the refusal, so a refused first call leaves starts at 1 and active
        // false.
        ++starts;
        if (refuse) {
            // The error takes the place of the ordinary empty reply; returning at once keeps the
            // signal from being scheduled.
            sendErrorReply("org.freedesktop.DBus.Error.AccessDenied", "Geolocation disabled");
            return;
        }
        active = true;
        // The first fix follows the answer, as GeoClue's does.
        QTimer::singleShot(0, this, [this] {
            auto signal = QDBusMessage::createSignal(
                kGeoClueClientPath, "org.freedesktop.GeoClue2.Client", "LocationUpdated");
            // The old location comes first, then the new one; "/" says there was none before.
            signal << QVariant::fromValue(QDBusObjectPath("/"))
                   << QVariant::fromValue(QDBusObjectPath(kGeoClueLocationPath));
            m_bus.send(signal);
        });
    }
    Q_SCRIPTABLE void Stop() {
        ++stops;
        active = false;
    }

private:
    QDBusConnection m_bus;
};

// GeoClue2 on a connection of its own to the test's bus: one client, one
// location.
class FakeGeoClue : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.GeoClue2.Manager")
public:
    FakeGeoClue()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-geoclue")),
          client(m_bus) {
        // The properties aren't marked scriptable, so they need ExportAllProperties, while the
        // slots carry Q_SCRIPTABLE.
        const auto all =
            QDBusConnection::ExportAllProperties | QDBusConnection::ExportScriptableSlots;
        m_bus.registerObject("/org/freedesktop/GeoClue2/Manager", this, all);
        m_bus.registerObject(kGeoClueClientPath, &client, all);
        m_bus.registerObject(kGeoClueLocationPath, &location, all);
        m_bus.registerService("org.freedesktop.GeoClue2");
    }
    // This gives up the connection's name within Qt; the connection itself closes once the copies
    // in m_bus and client are gone too.
    ~FakeGeoClue() override { QDBusConnection::disconnectFromBus("fake-geoclue"); }

private:
    // Must stay declared ahead of client: members are built in declaration order, and client is
    // built from this connection.
    QDBusConnection m_bus;

public:
    FakeGeoClueClient client;
    FakeGeoClueLocation location;

public slots:
    Q_SCRIPTABLE QDBusObjectPath GetClient() { return QDBusObjectPath(kGeoClueClientPath); }
};

// GeoClue as it is without a desktop agent: it owns its name and never
// answers a request for a client.
class SilentGeoClue : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.GeoClue2.Manager")
public:
    SilentGeoClue()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "silent-geoclue")) {
        m_bus.registerObject("/org/freedesktop/GeoClue2/Manager", this,
                             QDBusConnection::ExportScriptableSlots);
        m_bus.registerService("org.freedesktop.GeoClue2");
    }
    ~SilentGeoClue() override { QDBusConnection::disconnectFromBus("silent-geoclue"); }

    int requests = 0;

public slots:
    Q_SCRIPTABLE QDBusObjectPath GetClient() {
        ++requests;
        // Turns off the automatic reply, so the empty path returned below goes nowhere and the
        // caller waits until its own timeout.
        setDelayedReply(true);
        return {};
    }

private:
    QDBusConnection m_bus;
};
