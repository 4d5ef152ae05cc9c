/*
 * Gets one position per request from GeoClue over D-Bus, with a place supplied by the zonePlace
 * function standing in when GeoClue does not answer. A request obtains a client once, starts it,
 * waits for its LocationUpdated signal, reads the coordinates and stops the client again. Each
 * step is asynchronous and shares a few flags: m_starting and m_started follow the client, and
 * m_wantFix marks a request still owed an answer. Failures end in settle, which records the time
 * so that the refusal lapses after a minute.
 */
#include "platform/linux/GeoClueLocationManager.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <functional>

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/PlatformLog.h"
#include "platform/SerialQueue.h"
#include "platform/linux/DBusInput.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.GeoClue2");
const QString kManagerPath = QStringLiteral("/org/freedesktop/GeoClue2/Manager");
const QString kManager = QStringLiteral("org.freedesktop.GeoClue2.Manager");
const QString kClient = QStringLiteral("org.freedesktop.GeoClue2.Client");
const QString kLocation = QStringLiteral("org.freedesktop.GeoClue2.Location");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// GeoClue's accuracy level "city": a kilometre or so is all the weather needs.
constexpr uint kCityAccuracy = 4;
// In seconds of uptime; after this a refusal no longer counts and GeoClue may be asked again.
constexpr double kRefusalHeld = 60;
// GeoClue answers GetClient at once, or never: without a desktop agent it
// waits for one that a bare window manager never starts.
constexpr int kGetClientTimeoutMs = 5000;

// Passes the reply, or an error reply, to `done` from the event loop and not inside this call, so
// callers can finish setting their state first. Destroying `context` drops the pending answer,
// which lets the callbacks capture it. A timeout of -1 is Qt's default.
void whenAnswered(QDBusConnection bus, const QDBusMessage& call, QObject* context,
                  std::function<void(const QDBusMessage&)> done, int timeoutMs = -1) {
    // Qt never finishes a call on a bus that is not there (a machine without
    // a system bus): it is answered as refused.
    if (!bus.isConnected()) {
        QTimer::singleShot(0, context, [call, done = std::move(done)] {
            done(call.createErrorReply(QDBusError::Disconnected, "no system bus"));
        });
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, timeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, done = std::move(done)] {
                         watcher->deleteLater();
                         done(watcher->reply());
                     });
}

QDBusMessage clientProperty(const QString& path, const QString& name, const QVariant& value) {
    auto call = QDBusMessage::createMethodCall(kService, path, kProperties, "Set");
    // Set takes its value as a D-Bus variant, hence the QDBusVariant wrapper; a bare value would
    // go out with another signature.
    call.setArguments({kClient, name, QVariant::fromValue(QDBusVariant(value))});
    return call;
}

QDBusMessage busDaemonCall(const QString& method) {
    return QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                          "org.freedesktop.DBus", method);
}

}  // namespace

std::unique_ptr<LocationManager> LocationManager::createDefault() {
    return std::make_unique<GeoClueLocationManager>();
}

GeoClueLocationManager::GeoClueLocationManager(QDBusConnection bus, ZonePlace zonePlace,
                                               Installed installed)
    : m_bus(std::move(bus)),
      m_installed(std::move(installed)),
      m_queue(std::make_unique<SerialQueue>("brimlet.location")) {
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':');
    if (desktops.contains("GNOME", Qt::CaseInsensitive))
        m_settings = QStandardPaths::findExecutable("gnome-control-center");
    // The place arrives later through the callback; until then m_zonePlace is empty and a failure
    // of GeoClue is reported as one.
    m_queue->run<std::optional<GeoCoordinate>>(
        this, std::move(zonePlace), [this](const std::optional<GeoCoordinate>& place) {
            m_zonePlace = place;
            // A GeoClue that already failed to answer is now stood in for.
            if (place && m_authorization == Authorization::restricted) emit authorizationChanged();
        });
}

bool GeoClueLocationManager::installedOnMachine() {
    // The folders the system bus reads its service files from.
    for (const char* folder :
         {"/usr/share/dbus-1/system-services", "/usr/local/share/dbus-1/system-services",
          "/lib/dbus-1/system-services"}) {
        if (QFileInfo::exists(QString::fromLatin1(folder) + '/' + kService + ".service"))
            return true;
    }
    return false;
}

bool GeoClueLocationManager::openSettings() {
    return hasSettings() && QProcess::startDetached(m_settings, {"location"});
}

GeoClueLocationManager::~GeoClueLocationManager() {
    if (m_started) stop();
    m_queue->drain();
}

LocationManager::Authorization GeoClueLocationManager::authorization() const {
    if (m_authorization == Authorization::restricted && m_zonePlace) return Authorization::granted;
    const bool refused =
        m_authorization == Authorization::denied || m_authorization == Authorization::restricted;
    if (refused && Platform::get<Clock>().uptime() - m_refusedAt > kRefusalHeld)
        return Authorization::notDetermined;
    return m_authorization;
}

void GeoClueLocationManager::requestAuthorization() {
    ensureStarted();
}

void GeoClueLocationManager::requestLocation() {
    // Requests made before an answer share this one flag, so they get one answer together. If the
    // client is already running without a fix, ensureStarted does nothing and the next
    // LocationUpdated answers.
    m_wantFix = true;
    if (m_started && !m_fix.isEmpty())
        readLocation(m_fix);
    else if (unavailable() && m_zonePlace)
        answerWithZonePlace();
    else
        ensureStarted();
}

// GeoClue failed to answer less than a minute ago.
bool GeoClueLocationManager::unavailable() const {
    return m_authorization == Authorization::restricted &&
           Platform::get<Clock>().uptime() - m_refusedAt <= kRefusalHeld;
}

void GeoClueLocationManager::answerWithZonePlace() {
    m_wantFix = false;
    m_approximate = true;
    // Answered as GeoClue would be, later, not inside the request.
    QTimer::singleShot(0, this, [this, at = *m_zonePlace] { emit locationsUpdated({at}); });
}

void GeoClueLocationManager::ensureStarted() {
    if (m_starting || m_started) return;
    m_starting = true;
    // The client path outlives stop, so later requests skip GetClient and its setup and go
    // straight to Start.
    if (!m_client.isEmpty()) return start();
    whenAnswered(
        m_bus, QDBusMessage::createMethodCall(kService, kManagerPath, kManager, "GetClient"), this,
        [this](const QDBusMessage& reply) {
            if (reply.type() == QDBusMessage::ErrorMessage)
                return refused(reply.errorName(), reply.errorMessage());
            if (!DBusInput::hasSignature(reply, "o"))
                return refused(QStringLiteral("unexpected answer"), reply.signature());
            m_client = reply.arguments().value(0).value<QDBusObjectPath>().path();
            // Subscribed before Start, so that the first update cannot slip by.
            DBusInput::connect(m_bus, kService, m_client, kClient, "LocationUpdated", "oo", this,
                               SLOT(locationUpdated(QDBusObjectPath, QDBusObjectPath)));
            // Neither reply is awaited: D-Bus keeps the order of messages from one sender to one
            // receiver, so both properties reach GeoClue ahead of Start.
            m_bus.send(clientProperty(m_client, "DesktopId", QStringLiteral("brimlet")));
            m_bus.send(clientProperty(m_client, "RequestedAccuracyLevel", kCityAccuracy));
            start();
        },
        kGetClientTimeoutMs);
}

void GeoClueLocationManager::start() {
    whenAnswered(m_bus, QDBusMessage::createMethodCall(kService, m_client, kClient, "Start"), this,
                 [this](const QDBusMessage& reply) {
                     if (reply.type() == QDBusMessage::ErrorMessage)
                         return refused(reply.errorName(), reply.errorMessage());
                     m_starting = false;
                     m_started = true;
                     setAuthorization(Authorization::granted, m_outage);
                 });
}

void GeoClueLocationManager::locationUpdated(const QDBusObjectPath&,
                                             const QDBusObjectPath& current) {
    // The signal may overtake the reply to Start, so it also counts while starting. One that
    // arrives after stop is dropped.
    if (!m_started && !m_starting) return;
    // Kept even when nobody is waiting, so that the next request can read it at once.
    m_fix = current.path();
    if (m_wantFix) readLocation(m_fix);
}

void GeoClueLocationManager::readLocation(const QString& path) {
    auto call = QDBusMessage::createMethodCall(kService, path, kProperties, "GetAll");
    call.setArguments({kLocation});
    whenAnswered(m_bus, call, this, [this](const QDBusMessage& reply) {
        // Two updates in quick succession can start two reads; the first reply answers the request
        // and the second ends here.
        if (!m_wantFix) return;
        m_wantFix = false;
        // Flag and client are reset before any signal goes out, so a slot that asks for another
        // location starts a fresh round.
        stop();
        const auto values = DBusInput::hasSignature(reply, "a{sv}")
                                ? DBusInput::read<QVariantMap>(reply.arguments().value(0))
                                : std::nullopt;
        const auto latitude =
            DBusInput::read<double>(values ? values->value("Latitude") : QVariant());
        const auto longitude =
            DBusInput::read<double>(values ? values->value("Longitude") : QVariant());
        // An error reply also ends here, as its signature is not that of a property map; so does a
        // reply lacking either number.
        if (!latitude || !longitude) {
            emit failed(reply.errorMessage());
            return;
        }
        m_approximate = false;
        emit locationsUpdated({GeoCoordinate{*latitude, *longitude}});
    });
}

// One fix per request: the client stops instead of following every move.
void GeoClueLocationManager::stop() {
    m_started = false;
    m_fix.clear();
    // The path in m_client is kept for the next Start, and the authorization stays as it was.
    m_bus.send(QDBusMessage::createMethodCall(kService, m_client, kClient, "Stop"));
}

// Takes every failure of GetClient and Start. m_starting stays set until settle, so requests made
// while the outage is being looked into do not begin a second attempt.
void GeoClueLocationManager::refused(const QString& errorName, const QString& message) {
    qCInfo(lcPlatform).noquote() << "GeoClue:" << errorName << message;
    if (errorName == "org.freedesktop.DBus.Error.AccessDenied")
        return settle(Authorization::denied, m_outage, message);
    // Any other failure is GeoClue not answering, which needs its
    // configuration where it is there and installing where it is not.
    findOutage(
        [this, message](Outage outage) { settle(Authorization::restricted, outage, message); });
}

// Tells why GeoClue gave no answer. Without a bus only its installed files can be checked:
// unreachable if present, else absent. With one, the bus daemon is asked whether the service runs
// and then whether it could be started; either makes it silent, neither makes it absent. An
// unusable reply counts as a no.
void GeoClueLocationManager::findOutage(std::function<void(Outage)> found) {
    if (!m_bus.isConnected()) {
        m_queue->run<bool>(this, m_installed, [found](bool installed) {
            found(installed ? Outage::unreachable : Outage::absent);
        });
        return;
    }
    auto owned = busDaemonCall("NameHasOwner");
    owned << kService;
    whenAnswered(m_bus, owned, this, [this, found](const QDBusMessage& reply) {
        if (DBusInput::hasSignature(reply, "b") && reply.arguments().value(0).toBool())
            return found(Outage::silent);
        whenAnswered(
            m_bus, busDaemonCall("ListActivatableNames"), this, [found](const QDBusMessage& names) {
                const bool startable = DBusInput::hasSignature(names, "as") &&
                                       names.arguments().value(0).toStringList().contains(kService);
                found(startable ? Outage::silent : Outage::absent);
            });
    });
}

void GeoClueLocationManager::settle(Authorization next, Outage outage, const QString& message) {
    m_starting = false;
    // Stamped before setAuthorization, whose signal may lead listeners to call authorization(),
    // which measures the refusal's age from here.
    m_refusedAt = Platform::get<Clock>().uptime();
    setAuthorization(next, outage);
    // With no request waiting, only the change of state is announced, not a failure.
    if (!m_wantFix) return;
    if (next == Authorization::restricted && m_zonePlace) return answerWithZonePlace();
    m_wantFix = false;
    emit failed(message);
}

void GeoClueLocationManager::setAuthorization(Authorization next, Outage outage) {
    // Listeners hear about a new outage as well as a new authorization, but not about a repeat of
    // both.
    if (next == m_authorization && outage == m_outage) return;
    m_authorization = next;
    m_outage = outage;
    emit authorizationChanged();
}
