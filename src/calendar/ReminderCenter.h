#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <optional>

#include "calendar/EventReminder.h"
#include "platform/CalendarStore.h"

class PlatformTimer;

// The due event reminders, earliest first, one per occurrence of an event;
// the collapsed notch shows the first. A reminder falls due at the event's
// start less one of its leads: the global list "reminders.leads" and the
// event's own notch lead. New ones sound once; dismissals are kept in
// "reminders.dismissed" and cover the dismissed lead and every longer one.
class ReminderCenter : public QObject {
    Q_OBJECT
public:
    static constexpr double kFirstRefreshDelay = 2.0;
    static constexpr double kRefreshInterval = 30.0;
    // A lead further out lies outside what the reminders handle: its
    // seconds, and the window fetched for it, stay far from overflow.
    static constexpr qint64 kMaxLeadMinutes = 999 * 1440;

    static ReminderCenter& shared();

    const QList<EventReminder>& pending() const { return m_pending; }
    void setPending(const QList<EventReminder>& pending);
    // The first pending reminder.
    std::optional<EventReminder> current() const;

    // Refreshes 2 s from now, then every 30 s and on every change of the
    // calendar store. A second call does nothing.
    void start();
    void refresh();
    void dismiss(const EventReminder& reminder);

    // The global leads in minutes, ascending; pieces that do not read are
    // skipped.
    static QList<qint64> leadMinutes();
    static void saveLeadMinutes(QList<qint64> minutes);
    static QString leadLabel(qint64 minutes);
    // A piece of the lead list: an optional sign and digits, nothing else.
    static std::optional<qint64> readLead(const QString& piece);

signals:
    void pendingChanged();

private:
    friend class ServiceRegistry;
    ReminderCenter() = default;

    void build(const QList<StoreEvent>& events, const QList<qint64>& leads, const QDateTime& now);
    void announce(const QList<EventReminder>& reminders);
    static QSet<QString> loadDismissed();
    void recordDismissed(const QSet<QString>& ids);

    QList<EventReminder> m_pending;
    QSet<QString> m_announced;
    QPointer<PlatformTimer> m_timer;
    quint64 m_generation = 0;
};
