#pragma once

#include <QStringList>
#include <functional>
#include <memory>

#include "platform/CalendarStore.h"

class QDBusServiceWatcher;

// The folder's calendars until the desktop's calendar server comes on the
// session bus, then the server's: at login the desktop often starts its
// server after us. The events made in the folder before it came go along
// into the server's default calendar (and out of the folder, which keeps
// what it held before); then the store tells it took over and announces a
// change, so that what is shown is read anew from the server.
class SwitchingCalendarStore : public CalendarStore {
    Q_OBJECT
public:
    // `server` makes the server's store; none where its module is missing.
    using ServerStore = std::function<std::unique_ptr<CalendarStore>()>;

    SwitchingCalendarStore(std::unique_ptr<CalendarStore> folder, ServerStore server);
    ~SwitchingCalendarStore() override;

    // Whether the server's store serves now.
    bool switched() const { return m_current == m_server.get(); }

    Authorization authorization() const override { return m_current->authorization(); }
    QString unavailable() const override { return m_current->unavailable(); }
    QUrl settingsUrl() const override { return m_current->settingsUrl(); }
    void requestFullAccess(std::function<void(bool)> answer) override;
    void fetchCalendars(QObject* receiver, std::function<void(Calendars)> done) override;
    void fetchEvents(const QDateTime& from, const QDateTime& to, QObject* receiver,
                     std::function<void(QList<StoreEvent>)> done) override;
    void fetchEvent(const QString& eventId, QObject* receiver,
                    std::function<void(std::optional<StoreEvent>)> done) override;
    void save(const StoreEventChange& change, QObject* receiver,
              std::function<void(SaveResult)> done) override;
    void remove(const QString& eventId, QObject* receiver,
                std::function<void(RemoveResult)> done) override;
    void importFormerCalendars(QObject* receiver, std::function<void(ImportResult)> done) override;

private:
    void registryCame();
    void carry();
    void carryOne(quint64 pass, const QString& eventId, const QString& calendarId);
    void takeOut(quint64 pass, const QString& eventId);
    void carried(const QString& eventId);
    void switchOver();

    std::unique_ptr<CalendarStore> m_folder;
    ServerStore m_makeServer;
    std::unique_ptr<CalendarStore> m_server;
    CalendarStore* m_current;
    QDBusServiceWatcher* m_watch = nullptr;
    QStringList m_made;  // events made in the folder, to go along
    int m_carrying = 0;  // of them, still under way in this pass
    quint64 m_pass = 0;  // answers of an earlier pass are dropped
};
