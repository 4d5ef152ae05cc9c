/*
 * Builds the lead rows from the stored leads and writes each switch change back as a whole set.
 * Nothing is cached: setLead only saves, and rowsChanged follows from the change of the settings
 * key. The accounts problem is the one piece of state held here, found at construction and renewed
 * by addAccount.
 */
#include "settings/RemindersPageModel.h"

#include <QSet>
#include <algorithm>

#include "calendar/CalendarService.h"
#include "calendar/ReminderCenter.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "settings/CustomReminderWindow.h"

namespace {

QSet<qint64> chosenLeads() {
    const QList<qint64> leads = ReminderCenter::leadMinutes();
    return QSet<qint64>(leads.begin(), leads.end());
}

}  // namespace

const QList<qint64>& RemindersPageModel::offeredLeads() {
    static const QList<qint64> leads{0, 5, 15, 30, 60, 120, 1440, 2880};
    return leads;
}

RemindersPageModel::RemindersPageModel(QObject* parent)
    : QObject(parent), m_accountsProblem(internetAccountsProblem()) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::reminderLeads.is(key)) emit rowsChanged();
            });
}

QVariantList RemindersPageModel::rows() const {
    const QSet<qint64> chosen = chosenLeads();
    // The union shows a lead once even when it is both offered and chosen. With 10 and 60 chosen
    // the rows are 0, 5, 10, 15, 30, 60, 120, 1440, 2880. Sorting is needed because a QSet has no
    // order.
    QSet<qint64> all(offeredLeads().begin(), offeredLeads().end());
    all.unite(chosen);
    QList<qint64> sorted(all.begin(), all.end());
    std::sort(sorted.begin(), sorted.end());
    QVariantList list;
    for (qint64 minutes : sorted)
        list << QVariantMap{{"minutes", minutes},
                            {"label", ReminderCenter::leadLabel(minutes)},
                            {"isOn", chosen.contains(minutes)}};
    return list;
}

// Repeating a state changes nothing in the set. A lead outside the offered ones has a row only
// while chosen, so turning it off also removes its row. The list is saved in no particular order.
void RemindersPageModel::setLead(qint64 minutes, bool on) {
    QSet<qint64> chosen = chosenLeads();
    if (on)
        chosen.insert(minutes);
    else
        chosen.remove(minutes);
    ReminderCenter::saveLeadMinutes(QList<qint64>(chosen.begin(), chosen.end()));
}

void RemindersPageModel::openCustomLead() {
    CustomReminderWindow::openWindow();
}

void RemindersPageModel::addAccount() {
    setAccountsProblem(openInternetAccountsSettings());
}

void RemindersPageModel::setAccountsProblem(const QString& problem) {
    if (problem == m_accountsProblem) return;
    m_accountsProblem = problem;
    emit accountsProblemChanged();
}
