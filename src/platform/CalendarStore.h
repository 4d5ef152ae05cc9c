#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

// One calendar of the store.
struct StoreCalendar {
    QString id;
    QString title;
    QString source;  // title of the account the calendar belongs to
    QColor color;
    bool writable = false;
};

// One occurrence of an event, as the store reports it for a range.
struct StoreEvent {
    // Finds this occurrence again for saving or removing it.
    QString eventId;
    // The event's identifier shared by all its occurrences.
    QString itemId;
    std::optional<QString> title;
    QDateTime start;
    QDateTime end;
    bool allDay = false;
    QString calendarId;
    QColor color;  // the calendar's
};

// What a save writes: a new event when `eventId` is absent, else that
// occurrence only.
struct StoreEventChange {
    std::optional<QString> eventId;
    QString calendarId;
    QString title;
    QDateTime start;
    QDateTime end;
    bool allDay = false;
};

// The user's calendars and events. Every query and change runs off the main
// thread; its answer is handed to `receiver`'s thread, and dropped when the
// receiver is gone by then.
class CalendarStore : public QObject {
    Q_OBJECT
public:
    enum class Authorization { NotDetermined, Restricted, Denied, FullAccess, WriteOnly };

    struct Calendars {
        QList<StoreCalendar> all;
        std::optional<QString> defaultId;  // where new events go unless told
    };
    struct NoSuchCalendar {};
    struct NoSuchEvent {};
    struct Failure {
        QString message;  // Polish, for the log
    };
    using SaveResult = std::variant<StoreEvent, NoSuchCalendar, NoSuchEvent, Failure>;
    // Absent on success.
    using RemoveResult = std::optional<Failure>;
    // What taking in the calendars kept before came to.
    struct NothingToImport {};
    struct Imported {
        QString from;         // where they were kept; left as it was
        int events = 0;       // events taken in, a series counted once
        QStringList skipped;  // files holding no event that could be read
    };
    using ImportResult = std::variant<NothingToImport, Imported, Failure>;

    static std::unique_ptr<CalendarStore> createDefault();

    virtual Authorization authorization() const = 0;
    // In Polish, why the calendars cannot be read now though access was
    // given (the desktop's calendar server went or is not what it claims to
    // be); "" while they can. A change is announced by `changed`.
    virtual QString unavailable() const { return {}; }
    // Where the user manages the calendars and their access (a folder or a
    // settings page).
    virtual QUrl settingsUrl() const = 0;
    // Answers once, on any thread, whether full access is granted.
    virtual void requestFullAccess(std::function<void(bool granted)> answer) = 0;

    virtual void fetchCalendars(QObject* receiver, std::function<void(Calendars)> done) = 0;
    // Every occurrence of every calendar that overlaps [from, to), repeating
    // events expanded; an event of no length counts when it starts in range.
    virtual void fetchEvents(const QDateTime& from, const QDateTime& to, QObject* receiver,
                             std::function<void(QList<StoreEvent>)> done) = 0;
    virtual void fetchEvent(const QString& eventId, QObject* receiver,
                            std::function<void(std::optional<StoreEvent>)> done) = 0;
    virtual void save(const StoreEventChange& change, QObject* receiver,
                      std::function<void(SaveResult)> done) = 0;
    virtual void remove(const QString& eventId, QObject* receiver,
                        std::function<void(RemoveResult)> done) = 0;
    // Takes the events of the calendars this store took over from (the
    // folder of iCalendar files, once the desktop's calendar server keeps
    // the calendars) into its default calendar, leaving them where they
    // were. An event already there by its UID is replaced, so taking them
    // in twice adds nothing. A store that took over from nothing answers
    // NothingToImport.
    virtual void importFormerCalendars(QObject* receiver,
                                       std::function<void(ImportResult)> done) = 0;

signals:
    // The contents changed, by us or by another program.
    void changed();
    // The desktop's calendar server serves from now on, having come after
    // the store began with the folder; its calendars are read anew.
    void tookOver();
};
