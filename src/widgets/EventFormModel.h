#pragma once

#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <optional>

#include "calendar/DayEvent.h"
#include "calendar/WritableCalendar.h"

// The form that makes or changes an event: title, date, time or all day,
// the notch lead and the calendar. A new event starts at the next full hour
// today or at 9:00 on another day; saving goes through the calendar service
// and closes the form only when the event was stored.
class EventFormModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QDateTime day READ day WRITE setDay NOTIFY changed)
    // The agenda id of the edited event; empty for a new event.
    Q_PROPERTY(QString existingId READ existingId WRITE setExistingId NOTIFY changed)
    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(QString dayText READ dayText NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText WRITE setDateText NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText WRITE setTimeText NOTIFY changed)
    // Polish, when the typed date or time does not read; "" otherwise.
    Q_PROPERTY(QString inputError READ inputError NOTIFY changed)
    Q_PROPERTY(bool allDay READ allDay WRITE setAllDay NOTIFY changed)
    // Each chip: value, label, selected.
    Q_PROPERTY(QVariantList leads READ leads NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool hasCalendar READ hasCalendar NOTIFY changed)
    Q_PROPERTY(QString calendarTitle READ calendarTitle NOTIFY changed)
    Q_PROPERTY(QColor calendarColor READ calendarColor NOTIFY changed)
    Q_PROPERTY(QString calendarHelp READ calendarHelp NOTIFY changed)
    // Polish, when the account button found no settings to open; "" otherwise.
    Q_PROPERTY(QString accountsProblem READ accountsProblem NOTIFY changed)
public:
    static constexpr int kNoLead = -1;

    explicit EventFormModel(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QDateTime day() const { return m_day; }
    void setDay(const QDateTime& day);
    QString existingId() const { return m_existingId; }
    void setExistingId(const QString& id);
    QString header() const;
    QString dayText() const;
    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QString dateText() const;
    void setDateText(const QString& text);
    QString timeText() const;
    void setTimeText(const QString& text);
    QString inputError() const { return m_inputError; }
    bool allDay() const { return m_allDay; }
    void setAllDay(bool allDay);
    QVariantList leads() const;
    bool canSave() const;
    bool hasCalendar() const { return chosenCalendar().has_value(); }
    QString calendarTitle() const;
    QColor calendarColor() const;
    QString calendarHelp() const;
    QString accountsProblem() const { return m_accountsProblem; }
    QDateTime time() const { return m_time; }
    qint64 currentLead() const;

    Q_INVOKABLE void setLead(int lead);
    Q_INVOKABLE void nextCalendar();
    Q_INVOKABLE void save();
    Q_INVOKABLE void close() { emit done(); }
    Q_INVOKABLE void openAccounts();

    std::optional<WritableCalendar> chosenCalendar() const;
    // Where a new event on `day` starts: the next full hour when `day` is
    // today (the next day's midnight from 23:00 on), else 9:00 on `day`.
    static QDateTime proposedStart(const QDateTime& day, const QDateTime& now);
    static QString leadLabel(int lead);

signals:
    void changed();
    void done();

private:
    void init();

    QDateTime m_day;
    QString m_existingId;
    std::optional<DayEvent> m_existing;
    QString m_title;
    QDateTime m_time;
    bool m_allDay = false;
    qint64 m_editLead = kNoLead;
    std::optional<QString> m_calendarId;
    QString m_inputError;
    QString m_accountsProblem;
    bool m_complete = false;
};
