#pragma once

#include <QPointer>
#include <memory>
#include <optional>

#include "platform/CalendarStore.h"

class SerialQueue;

// The calendar store of the desktop's calendar server (Evolution Data
// Server): the enabled calendars of its source registry and their events.
// Every call is asynchronous on the GLib main context of the thread that made
// the store, which Qt's event loop runs; answers reach the receiver through
// its event queue. The server's view of each calendar tells of changes by
// any program. Access needs no asking: the server holds the user's own data.
// The calendar folder used before the server was chosen can be taken in.
// When the owner of the server's registry or factory changes, what was
// opened from the old owner is let go and nothing of the new owner reaches
// the library until it is checked; the calendars are unavailable while
// another program holds a name or the registry has none.
class EdsCalendarStore : public CalendarStore {
    Q_OBJECT
public:
    explicit EdsCalendarStore(std::optional<QString> formerFolder = std::nullopt);
    ~EdsCalendarStore() override;

    Authorization authorization() const override { return Authorization::FullAccess; }
    void requestFullAccess(std::function<void(bool)> answer) override { answer(true); }
    QUrl settingsUrl() const override;
    QString unavailable() const override { return m_unavailable; }

    void fetchCalendars(QObject* receiver, std::function<void(Calendars)> done) override;
    void fetchEvents(const QDateTime& from, const QDateTime& to, QObject* receiver,
                     std::function<void(QList<StoreEvent>)> done) override;
    void fetchEvent(const QString& eventId, QObject* receiver,
                    std::function<void(std::optional<StoreEvent>)> done) override;
    void save(const StoreEventChange& change, QObject* receiver,
              std::function<void(SaveResult)> done) override;
    void remove(const QString& eventId, QObject* receiver,
                std::function<void(RemoveResult)> done) override;
    // Every event file of the former folder goes to the default calendar as
    // it is kept, zones and series whole; the folder is only read.
    void importFormerCalendars(QObject* receiver, std::function<void(ImportResult)> done) override;

private:
    class Server;
    class OwnerWatch;

    void announceChange();
    // Opens the server anew when it is its own, else says why not.
    void takeUp();
    // A name of the server has another owner, or none: what the library
    // opened from the old one is let go.
    void ownersChanged();

    // Shared only with the calls under way, which hold it weakly.
    std::shared_ptr<Server> m_server;  // none while unavailable
    QString m_unavailable;
    std::unique_ptr<OwnerWatch> m_ownerWatch;
    bool m_changePending = false;
    std::optional<QString> m_formerFolder;
    std::unique_ptr<SerialQueue> m_queue;  // reads the former folder
};
