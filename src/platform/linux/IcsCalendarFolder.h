#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/CalendarStore.h"

struct icalcomponent_impl;

// Calendars kept as iCalendar files, one folder per calendar with one file
// per event (the layout that vdirsyncer and khal share): "displayname" and
// "color" beside the files name and colour the calendar; a folder the user
// cannot write is read-only. Files are read again when their size or time
// changed. Not thread-safe: one worker thread owns an instance.
class IcsCalendarFolder {
public:
    // A file larger than this is not read.
    static constexpr qint64 kMaxFileBytes = 1 << 20;
    // Where a new account's first calendar goes, and its title.
    static constexpr const char* kPersonalId = "personal";

    explicit IcsCalendarFolder(QString root);
    ~IcsCalendarFolder();
    IcsCalendarFolder(const IcsCalendarFolder&) = delete;
    IcsCalendarFolder& operator=(const IcsCalendarFolder&) = delete;

    QString root() const { return m_root; }
    // Makes the personal calendar when the folder holds no calendar yet.
    void ensurePersonalCalendar();

    // Every event file of every calendar, as it is kept.
    struct Contents {
        QList<QByteArray> files;  // each a VCALENDAR with its zones
        int events = 0;           // a series counted once
        QStringList unread;       // paths of files holding no event that reads
    };
    Contents contents();

    CalendarStore::Calendars calendars();
    QList<StoreEvent> events(const QDateTime& from, const QDateTime& to);
    std::optional<StoreEvent> event(const QString& eventId);
    CalendarStore::SaveResult save(const StoreEventChange& change);
    CalendarStore::RemoveResult remove(const QString& eventId);

private:
    struct File;
    struct Calendar;
    struct EventRef;

    void scan();
    void readCalendarFiles(Calendar& calendar);
    Calendar* calendar(const QString& id);
    std::optional<EventRef> find(const QString& eventId);
    std::optional<QString> write(Calendar& calendar, const QString& fileName,
                                 icalcomponent_impl* root);
    std::optional<QString> removeFile(Calendar& calendar, const QString& fileName);
    CalendarStore::SaveResult create(Calendar& calendar, const StoreEventChange& change,
                                     const QString& uid);
    CalendarStore::SaveResult move(const EventRef& ref, Calendar& target,
                                   const StoreEventChange& change);

    QString m_root;
    QHash<QString, Calendar*> m_calendars;  // by id
    QList<QString> m_order;                 // ids in folder-name order
    bool m_reportedCut = false;             // a query left occurrences out
};
