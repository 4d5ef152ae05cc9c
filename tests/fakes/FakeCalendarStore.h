#pragma once

#include <QList>

#include "platform/CalendarStore.h"

// Calendars and events in memory, answering at once. Events are stored as
// the occurrences a query reports.
class FakeCalendarStore : public CalendarStore {
    Q_OBJECT
public:
    Authorization authorization() const override { return m_authorization; }
    void requestFullAccess(std::function<void(bool)> answer) override;
    QUrl settingsUrl() const override { return QUrl("file:///calendars"); }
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
    void importFormerCalendars(QObject* receiver, std::function<void(ImportResult)> done) override;

    void setAuthorization(Authorization value) { m_authorization = value; }
    // While `why` is not empty, queries find nothing, as of a server gone.
    void setUnavailable(const QString& why) {
        m_unavailable = why;
        emit changed();
    }
    // What the user answers when asked.
    void setGrant(bool grant) { m_grant = grant; }
    int accessRequests() const { return m_accessRequests; }

    // A writable calendar unless told.
    void addCalendar(const QString& id, const QString& title, const QString& source = "Lokalne",
                     bool writable = true, QColor color = Qt::blue);
    void setDefaultCalendar(std::optional<QString> id) { m_default = std::move(id); }
    // Adds an event; the id and item id are "e<n>" unless given.
    StoreEvent& add(StoreEvent event);
    QList<StoreEvent>& events() { return m_events; }
    // The next save or removal fails with this message.
    void failNext(const QString& message) { m_failure = message; }
    int eventQueries() const { return m_eventQueries; }
    // What taking in the former calendars answers.
    void setImportAnswer(ImportResult answer) { m_importAnswer = std::move(answer); }
    int imports() const { return m_imports; }

private:
    Authorization m_authorization = Authorization::NotDetermined;
    bool m_grant = true;
    int m_accessRequests = 0;
    int m_eventQueries = 0;
    int m_nextId = 1;
    QList<StoreCalendar> m_calendars;
    std::optional<QString> m_default;
    QList<StoreEvent> m_events;
    std::optional<QString> m_failure;
    ImportResult m_importAnswer = NothingToImport{};
    int m_imports = 0;
    QString m_unavailable;
};
