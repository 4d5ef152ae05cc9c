/*
 * Turns the state of one work timer into the texts a panel shows, and passes the panel's export
 * and reset on to that timer. The getters read the timer afresh on each call, and four of its
 * signals are relayed as one, which tells the panel to read again. The timer is held by a guarded
 * pointer and may be null, so the getters fall back to zero, a pause or nothing. The reset has two
 * states, and the platform clock returns it to the unarmed one.
 */
#include "companions/editors/WorkTimePanelModel.h"

#include <QHash>
#include <QVariantMap>

#include "companions/common/WorkTimer.h"
#include "companions/editors/FinalCutBridge.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

constexpr double kConfirmFor = 3;

struct Texts {
    QString counting;
    QString hint;
};

// By the program the time is counted in; the writers' and the browser's
// timers count in any editor or browser.
Texts textsFor(const QString& program) {
    if (program == "Pisanie")
        return {"Liczę – edytor na wierzchu", "Czas liczy się sam, gdy piszesz w edytorze tekstu"};
    if (program == "Internet")
        return {"Liczę – przeglądarka na wierzchu",
                "Czas na stronach liczy się sam, gdy przeglądarka jest na wierzchu"};
    return {QString("Liczę – %1 na wierzchu").arg(program),
            QString("Czas liczy się sam, gdy pracujesz w %1").arg(program)};
}

}  // namespace

WorkTimePanelModel::WorkTimePanelModel(QObject* parent) : QObject(parent) {
    setTimer(&finalCutWorkTimer());
}

void WorkTimePanelModel::setTimer(WorkTimer* timer) {
    if (m_timer == timer) return;
    // Without this the former timer would go on triggering updates of a panel that no longer shows
    // it.
    if (m_timer) disconnect(m_timer, nullptr, this, nullptr);
    m_timer = timer;
    if (timer)
        for (auto signal : {&WorkTimer::logChanged, &WorkTimer::activeChanged,
                            &WorkTimer::currentProjectChanged, &WorkTimer::programChanged})
            connect(timer, signal, this, &WorkTimePanelModel::changed);
    // A reset armed for the former timer must not fall on the new one with the next press.
    setConfirmReset(false);
    emit timerChanged();
    emit changed();
}

QString WorkTimePanelModel::today() const {
    return formatHoursMinutes(m_timer ? m_timer->todaySeconds() : 0);
}

QString WorkTimePanelModel::week() const {
    return formatHoursMinutes(m_timer ? m_timer->weekSeconds() : 0);
}

bool WorkTimePanelModel::active() const {
    return m_timer && m_timer->active();
}

QString WorkTimePanelModel::status() const {
    // active() is false without a timer, so the pointer is not null where it is read.
    return active() ? textsFor(m_timer->program()).counting : QString("Pauza");
}

QVariantList WorkTimePanelModel::projects() const {
    QVariantList list;
    if (!m_timer) return list;
    // Takes the first three in the order the timer gives; nothing is sorted here.
    for (const auto& project : m_timer->weekProjects().mid(0, 3))
        list.append(
            QVariantMap{{"name", project.name}, {"total", formatHoursMinutes(project.seconds)}});
    return list;
}

QString WorkTimePanelModel::hint() const {
    if (!m_timer || !m_timer->weekProjects().isEmpty()) return QString();
    return textsFor(m_timer->program()).hint;
}

void WorkTimePanelModel::exportCsv() {
    if (!m_timer) return;
    const auto error = m_timer->exportCSV();
    // A success yields an empty text, which clears the message of an earlier failure.
    const QString text = error ? "Nie udało się zapisać pliku CSV: " + *error : QString();
    // The same failure twice in a row emits the signal once.
    if (text == m_exportError) return;
    m_exportError = text;
    emit exportErrorChanged();
}

void WorkTimePanelModel::pressReset() {
    // The first press only arms the reset; the timer is touched by a press that finds it armed.
    if (m_confirmReset) {
        if (m_timer) m_timer->reset();
        setConfirmReset(false);
        return;
    }
    setConfirmReset(true);
    // Not cancelled by a confirmed reset or a later first press.
    Platform::get<Clock>().after(kConfirmFor, this, [this] { setConfirmReset(false); });
}

void WorkTimePanelModel::setConfirmReset(bool confirm) {
    // The delayed call of pressReset() may find the reset already unarmed; it then emits nothing.
    if (m_confirmReset == confirm) return;
    m_confirmReset = confirm;
    emit confirmResetChanged();
}
