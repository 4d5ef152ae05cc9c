#pragma once

#include <QPointer>
#include <memory>

#include "platform/CalendarStore.h"

class FolderWatch;
class IcsCalendarFolder;
class PlatformTimer;
class SerialQueue;

// The calendar store on a folder of iCalendar files under the user's data
// folder. The files are read and written on the "brimlet.calendar" queue;
// changes by other programs are noticed through the folders' inotify watch.
// Access needs no asking here: the files are the user's own.
class IcsCalendarStore : public CalendarStore {
    Q_OBJECT
public:
    explicit IcsCalendarStore(const QString& root);
    ~IcsCalendarStore() override;

    Authorization authorization() const override { return Authorization::FullAccess; }
    void requestFullAccess(std::function<void(bool)> answer) override { answer(true); }
    QUrl settingsUrl() const override { return QUrl::fromLocalFile(m_root); }

    void fetchCalendars(QObject* receiver, std::function<void(Calendars)> done) override;
    void fetchEvents(const QDateTime& from, const QDateTime& to, QObject* receiver,
                     std::function<void(QList<StoreEvent>)> done) override;
    void fetchEvent(const QString& eventId, QObject* receiver,
                    std::function<void(std::optional<StoreEvent>)> done) override;
    void save(const StoreEventChange& change, QObject* receiver,
              std::function<void(SaveResult)> done) override;
    void remove(const QString& eventId, QObject* receiver,
                std::function<void(RemoveResult)> done) override;
    // The folder is where the calendars began: nothing came before it.
    void importFormerCalendars(QObject* receiver, std::function<void(ImportResult)> done) override;

private:
    void watchCalendars(const QList<StoreCalendar>& calendars);
    void folderChanged();

    QString m_root;
    std::shared_ptr<IcsCalendarFolder> m_folder;
    std::unique_ptr<SerialQueue> m_queue;
    FolderWatch* m_watch;
    QPointer<PlatformTimer> m_pendingChange;
};
