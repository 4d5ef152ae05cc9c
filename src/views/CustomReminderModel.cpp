/*
 * Backs a form that builds one reminder lead from an amount and a unit. The setters correct or
 * refuse bad input, so leadMinutes can simply multiply, and both the preview and add use its
 * result.
 */
#include "views/CustomReminderModel.h"

#include <QVariantMap>
#include <algorithm>

#include "calendar/ReminderCenter.h"

CustomReminderModel::CustomReminderModel(QObject* parent) : QObject(parent) {}

void CustomReminderModel::setAmount(qint64 amount) {
    // Clamped while still 64 bits wide: 5000000000 becomes 999, where narrowing first would wrap
    // it to another number.
    const int bounded = int(std::clamp<qint64>(amount, kMinAmount, kMaxAmount));
    if (bounded == m_amount) return;
    m_amount = bounded;
    emit changed();
}

void CustomReminderModel::setUnit(int unit) {
    if (unit != Minutes && unit != Hours && unit != Days) return;
    if (unit == m_unit) return;
    m_unit = unit;
    emit changed();
}

QVariantList CustomReminderModel::units() const {
    // The order has to match the indexes that unitIndex returns.
    return {QVariantMap{{"value", int(Minutes)}, {"label", tr("minut")}},
            QVariantMap{{"value", int(Hours)}, {"label", tr("godzin")}},
            QVariantMap{{"value", int(Days)}, {"label", tr("dni")}}};
}

qint64 CustomReminderModel::leadMinutes() const {
    // A unit's value is its length in minutes, so 45 hours give 45 * 60 = 2700.
    return qint64(std::max(m_amount, kMinAmount)) * m_unit;
}

QString CustomReminderModel::preview() const {
    return ReminderCenter::leadLabel(leadMinutes());
}

void CustomReminderModel::add() {
    QList<qint64> leads = ReminderCenter::leadMinutes();
    leads << leadMinutes();
    std::sort(leads.begin(), leads.end());
    // unique removes only neighbouring duplicates, hence the sort before it. Adding 60 to 10, 60,
    // 1440 leaves the list as it was.
    leads.erase(std::unique(leads.begin(), leads.end()), leads.end());
    ReminderCenter::saveLeadMinutes(leads);
    emit closeRequested();
}

void CustomReminderModel::cancel() {
    emit closeRequested();
}
