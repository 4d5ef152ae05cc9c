#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

// The reminders page: its lead rows, the leads always offered together with
// the chosen ones, ascending, each {minutes, label, isOn}, rebuilt whenever
// "reminders.leads" changes; and its two buttons, with why the accounts one
// cannot open anything.
class RemindersPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    // Polish, when this desktop has no accounts settings or they did not
    // start; "" otherwise.
    Q_PROPERTY(QString accountsProblem READ accountsProblem NOTIFY accountsProblemChanged)
public:
    static const QList<qint64>& offeredLeads();

    explicit RemindersPageModel(QObject* parent = nullptr);

    QVariantList rows() const;
    QString accountsProblem() const { return m_accountsProblem; }
    // Turns one lead on or off and stores the chosen leads.
    Q_INVOKABLE void setLead(qint64 minutes, bool on);
    // The window for a lead of the user's own.
    Q_INVOKABLE void openCustomLead();
    // The desktop's accounts settings, where a calendar account is added.
    Q_INVOKABLE void addAccount();

signals:
    void rowsChanged();
    void accountsProblemChanged();

private:
    void setAccountsProblem(const QString& problem);

    QString m_accountsProblem;
};
