#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The tests' private D-Bus buses. Each starts with the configuration of
// private-bus.conf and activates only the services the test provides in a
// service folder of the bus's own, never the machine's: an installed portal,
// calendar server, GeoClue, KDE or GNOME service changes no result.
namespace PrivateBus {

// Where a process without a bus of its own is sent, for the session and
// the system bus alike: no bus listens there, so a reach for one fails at
// once instead of reaching the machine's or having one launched.
inline constexpr char kNone[] = "unix:path=/nonexistent/brimlet-test-bus";
// Set to the address of the bus a test process started, so that a peer
// process it starts keeps that bus and no other.
inline constexpr char kAddressVariable[] = "BRIMLET_TEST_BUS";

// The configuration file to start this process's bus `bus` with
// (dbus-daemon --config-file), beside the bus's service folder, which holds
// `services` (name, command) and what was provided to it before; "" when it
// cannot be written.
QString configFile(const QString& bus = "session", const QMap<QString, QString>& services = {});

// The command the machine's own service file starts `service` with, "" where
// it is not installed.
QString installedCommand(const QString& service);

// Services made startable on the session bus named by DBUS_SESSION_BUS_ADDRESS
// for as long as this lives: a test's services go with the test, and a test
// after it in the same process sees none of them.
class ProvidedServices {
public:
    ProvidedServices() = default;
    ProvidedServices(const ProvidedServices&) = delete;
    ProvidedServices& operator=(const ProvidedServices&) = delete;
    ~ProvidedServices();

    // Makes `service` startable as `command`; the bus knows it once this
    // returns true.
    bool provide(const QString& service, const QString& command);
    // Provides `service` as the machine has it installed; false where it is not.
    bool provideInstalled(const QString& service);

private:
    QStringList m_services;
};

}  // namespace PrivateBus
