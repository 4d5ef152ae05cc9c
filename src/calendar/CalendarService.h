#pragma once

#include <QDateTime>
#include <QObject>
#include <optional>

// The user's calendars as the notch shows them: the shown month and the
// day's agenda, reloaded at most once a minute unless forced.
class CalendarService : public QObject {
    Q_OBJECT
public:
    static CalendarService& shared();

    // Reloads the month and the agenda unless the last load was less than
    // 60 s ago; `force` reloads anyway.
    void refresh(bool force);
    std::optional<QDateTime> lastLoad() const { return m_lastLoad; }

signals:
    // The month and the agenda are to be read again.
    void reloading();

private:
    friend class ServiceRegistry;
    CalendarService() = default;

    std::optional<QDateTime> m_lastLoad;
};
