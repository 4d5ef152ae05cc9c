#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>

#include "calendar/DayEvent.h"

// The agenda widget: the selected day's events with a title ("Dziś",
// "Jutro" or the weekday), adding and editing through the event form, a
// two-step delete with one row waiting at a time, and the view that asks for
// calendar access.
class AgendaWidgetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "noAccess", "edit", "add" or "list".
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(QString accessButtonTitle READ accessButtonTitle NOTIFY changed)
    Q_PROPERTY(QString todayNumber READ todayNumber NOTIFY changed)
    Q_PROPERTY(QString dayTitle READ dayTitle NOTIFY changed)
    Q_PROPERTY(QString dateLine READ dateLine NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    // False while the calendars cannot be read; the empty text says why.
    Q_PROPERTY(bool available READ available NOTIFY changed)
    // Each row: id, title, timeText, color, editable, confirming.
    Q_PROPERTY(QVariantList events READ events NOTIFY changed)
    Q_PROPERTY(QDateTime selectedDay READ selectedDay NOTIFY changed)
    Q_PROPERTY(QString editingId READ editingId NOTIFY changed)
    // The form shown: the edited event's id, "" for a new event, or none.
    Q_PROPERTY(QStringList formKeys READ formKeys NOTIFY changed)
public:
    explicit AgendaWidgetModel(QObject* parent = nullptr);

    QString content() const;
    QString accessButtonTitle() const;
    QString todayNumber() const;
    QString dayTitle() const;
    QString dateLine() const;
    QString emptyText() const;
    bool available() const;
    QVariantList events() const;
    QDateTime selectedDay() const;
    QString editingId() const { return m_editing ? m_editing->id : QString(); }
    QStringList formKeys() const;

    Q_INVOKABLE void add();
    Q_INVOKABLE void edit(const QString& id);
    Q_INVOKABLE void askDelete(const QString& id);
    Q_INVOKABLE void confirmDelete(const QString& id);
    Q_INVOKABLE void formDone();
    Q_INVOKABLE void accessAction();

    // The time line of an event: "Cały dzień", or its start and end times.
    static QString timeText(const DayEvent& event);

signals:
    void changed();

private:
    void serviceChanged();
    std::optional<DayEvent> event(const QString& id) const;

    bool m_adding = false;
    std::optional<DayEvent> m_editing;
    QString m_confirmDelete;
    QDateTime m_shownDay;
};
