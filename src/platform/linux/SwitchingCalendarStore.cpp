#include "platform/linux/SwitchingCalendarStore.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QPointer>
#include <algorithm>

#include "platform/PlatformLog.h"
#include "platform/linux/CalendarStoreChoice.h"

namespace {

// Hands an answer of the folder's store, taken on our thread, to the
// receiver on its own; none once it is gone.
template <class T>
void handOn(const QPointer<QObject>& receiver, const std::function<void(T)>& done, T value) {
    if (!receiver) return;
    QMetaObject::invokeMethod(receiver.data(), [done, value] { done(value); });
}

}  // namespace

SwitchingCalendarStore::SwitchingCalendarStore(std::unique_ptr<CalendarStore> folder,
                                               ServerStore server)
    : m_folder(std::move(folder)), m_makeServer(std::move(server)), m_current(m_folder.get()) {
    connect(m_folder.get(), &CalendarStore::changed, this, [this] {
        if (!switched()) emit changed();
    });
    const QString registry = QString::fromLatin1(kCalendarSourcesService);
    m_watch = new QDBusServiceWatcher(registry, QDBusConnection::sessionBus(),
                                      QDBusServiceWatcher::WatchForRegistration, this);
    connect(m_watch, &QDBusServiceWatcher::serviceRegistered, this,
            &SwitchingCalendarStore::registryCame);
    // It may have come between the choice of the folder and the watch.
    auto call = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                               "org.freedesktop.DBus", "NameHasOwner");
    call << registry;
    auto* owned =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 2000), this);
    connect(owned, &QDBusPendingCallWatcher::finished, this, [this, owned] {
        owned->deleteLater();
        const QDBusPendingReply<bool> reply = *owned;
        if (reply.isValid() && reply.value()) registryCame();
    });
}

SwitchingCalendarStore::~SwitchingCalendarStore() = default;

void SwitchingCalendarStore::registryCame() {
    if (m_server || !m_watch) return;
    std::unique_ptr<CalendarStore> server = m_makeServer();
    if (!server) {
        // No module for it: the folder stays, and nothing is watched.
        delete m_watch;
        m_watch = nullptr;
        return;
    }
    // Another program holds a name of the server: wait for the server's own.
    if (!server->unavailable().isEmpty()) return;
    delete m_watch;
    m_watch = nullptr;
    m_server = std::move(server);
    qCInfo(lcPlatform).noquote() << "Brimlet kalendarz: serwer kalendarzy ruszył, wydarzenia"
                                 << "zapisane odtąd trafiają do niego";
    // The server's store drops the answers under way when an owner of its
    // names changes, as its factory's does when the bus starts it, and then
    // announces a change: the carrying begins again.
    connect(m_server.get(), &CalendarStore::changed, this, [this] {
        if (switched())
            emit changed();
        else
            carry();
    });
    carry();
}

void SwitchingCalendarStore::carry() {
    const quint64 pass = ++m_pass;
    if (m_made.isEmpty()) return switchOver();
    m_server->fetchCalendars(this, [this, pass](const Calendars& calendars) {
        if (pass != m_pass) return;
        // Those made meanwhile were all removed meanwhile.
        if (m_made.isEmpty()) return switchOver();
        if (!calendars.defaultId) {
            qCWarning(lcPlatform).noquote()
                << "Brimlet kalendarz: serwer kalendarzy nie ma domyślnego kalendarza –"
                << m_made.size() << "nowych wydarzeń zostaje w folderze";
            m_made.clear();
            return switchOver();
        }
        const QStringList made = m_made;
        m_carrying = int(made.size());
        for (const QString& eventId : made) carryOne(pass, eventId, *calendars.defaultId);
    });
}

void SwitchingCalendarStore::carryOne(quint64 pass, const QString& eventId,
                                      const QString& calendarId) {
    m_folder->fetchEvent(eventId, this, [=, this](const std::optional<StoreEvent>& event) {
        if (pass != m_pass) return;
        if (!event) return carried(eventId);  // removed meanwhile
        // A pass begun again finds what an earlier one saved.
        const QDateTime end = std::max(event->end, event->start.addSecs(1));
        m_server->fetchEvents(event->start, end, this, [=, this](const QList<StoreEvent>& there) {
            if (pass != m_pass) return;
            const bool saved = std::any_of(there.begin(), there.end(), [&](const StoreEvent& e) {
                return e.title == event->title && e.start == event->start && e.end == event->end &&
                       e.allDay == event->allDay;
            });
            if (saved) return takeOut(pass, eventId);
            const StoreEventChange change{
                std::nullopt, calendarId, event->title.value_or(QString()),
                event->start, event->end, event->allDay};
            m_server->save(change, this, [=, this](const SaveResult& result) {
                if (pass != m_pass) return;
                if (std::holds_alternative<StoreEvent>(result)) return takeOut(pass, eventId);
                qCWarning(lcPlatform).noquote()
                    << "Brimlet kalendarz: wydarzenie" << eventId
                    << "nie przeszło do serwera kalendarzy i zostaje w folderze";
                carried(eventId);
            });
        });
    });
}

// Out of the folder only once the server holds it.
void SwitchingCalendarStore::takeOut(quint64 pass, const QString& eventId) {
    m_folder->remove(eventId, this, [=, this](const RemoveResult&) {
        if (pass == m_pass) carried(eventId);
    });
}

void SwitchingCalendarStore::carried(const QString& eventId) {
    m_made.removeAll(eventId);
    if (--m_carrying > 0) return;
    // Those made while the others went along go next.
    if (!m_made.isEmpty()) return carry();
    switchOver();
}

void SwitchingCalendarStore::switchOver() {
    m_current = m_server.get();
    emit tookOver();
    emit changed();
}

void SwitchingCalendarStore::requestFullAccess(std::function<void(bool)> answer) {
    m_current->requestFullAccess(std::move(answer));
}

void SwitchingCalendarStore::fetchCalendars(QObject* receiver,
                                            std::function<void(Calendars)> done) {
    m_current->fetchCalendars(receiver, std::move(done));
}

void SwitchingCalendarStore::fetchEvents(const QDateTime& from, const QDateTime& to,
                                         QObject* receiver,
                                         std::function<void(QList<StoreEvent>)> done) {
    m_current->fetchEvents(from, to, receiver, std::move(done));
}

void SwitchingCalendarStore::fetchEvent(const QString& eventId, QObject* receiver,
                                        std::function<void(std::optional<StoreEvent>)> done) {
    m_current->fetchEvent(eventId, receiver, std::move(done));
}

void SwitchingCalendarStore::save(const StoreEventChange& change, QObject* receiver,
                                  std::function<void(SaveResult)> done) {
    // Only what is made in the folder while the server is awaited goes along;
    // the folder's older events are the import's.
    if (switched() || change.eventId) return m_current->save(change, receiver, std::move(done));
    m_folder->save(change, this,
                   [this, to = QPointer<QObject>(receiver), done](const SaveResult& result) {
                       const auto* event = std::get_if<StoreEvent>(&result);
                       if (event && !switched()) m_made << event->eventId;
                       handOn(to, done, result);
                   });
}

void SwitchingCalendarStore::remove(const QString& eventId, QObject* receiver,
                                    std::function<void(RemoveResult)> done) {
    if (!switched()) m_made.removeAll(eventId);
    m_current->remove(eventId, receiver, std::move(done));
}

void SwitchingCalendarStore::importFormerCalendars(QObject* receiver,
                                                   std::function<void(ImportResult)> done) {
    m_current->importFormerCalendars(receiver, std::move(done));
}
