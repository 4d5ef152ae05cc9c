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

// By the timer's application name; any other name is the video editor's.
Texts textsFor(const QString& appName) {
    static const QHash<QString, Texts> texts = {
        {"Pixelmator Pro",
         {"Liczę – Pixelmator na wierzchu", "Czas liczy się sam, gdy pracujesz w Pixelmator Pro"}},
        {"Logic Pro",
         {"Liczę – Logic na wierzchu", "Czas liczy się sam, gdy pracujesz w Logic Pro"}},
        {"FL Studio",
         {"Liczę – FL Studio na wierzchu", "Czas liczy się sam, gdy pracujesz w FL Studio"}},
        {"Ardour", {"Liczę – Ardour na wierzchu", "Czas liczy się sam, gdy pracujesz w Ardour"}},
        {"LMMS", {"Liczę – LMMS na wierzchu", "Czas liczy się sam, gdy pracujesz w LMMS"}},
        {"Pisanie",
         {"Liczę – edytor na wierzchu", "Czas liczy się sam, gdy piszesz w edytorze tekstu"}},
        {"Internet",
         {"Liczę – przeglądarka na wierzchu",
          "Czas na stronach liczy się sam, gdy przeglądarka jest na wierzchu"}},
    };
    return texts.value(appName, {"Liczę – Final Cut na wierzchu",
                                 "Czas liczy się sam, gdy pracujesz w Final Cut Pro"});
}

}  // namespace

WorkTimePanelModel::WorkTimePanelModel(QObject* parent) : QObject(parent) {
    setTimer(&finalCutWorkTimer());
}

void WorkTimePanelModel::setTimer(WorkTimer* timer) {
    if (m_timer == timer) return;
    if (m_timer) disconnect(m_timer, nullptr, this, nullptr);
    m_timer = timer;
    if (timer)
        for (auto signal :
             {&WorkTimer::logChanged, &WorkTimer::activeChanged, &WorkTimer::currentProjectChanged})
            connect(timer, signal, this, &WorkTimePanelModel::changed);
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
    return active() ? textsFor(m_timer->appName()).counting : QString("Pauza");
}

QVariantList WorkTimePanelModel::projects() const {
    QVariantList list;
    if (!m_timer) return list;
    for (const auto& project : m_timer->weekProjects().mid(0, 3))
        list.append(
            QVariantMap{{"name", project.name}, {"total", formatHoursMinutes(project.seconds)}});
    return list;
}

QString WorkTimePanelModel::hint() const {
    if (!m_timer || !m_timer->weekProjects().isEmpty()) return QString();
    return textsFor(m_timer->appName()).hint;
}

void WorkTimePanelModel::exportCsv() {
    if (!m_timer) return;
    const auto error = m_timer->exportCSV();
    const QString text = error ? "Nie udało się zapisać pliku CSV: " + *error : QString();
    if (text == m_exportError) return;
    m_exportError = text;
    emit exportErrorChanged();
}

void WorkTimePanelModel::pressReset() {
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
    if (m_confirmReset == confirm) return;
    m_confirmReset = confirm;
    emit confirmResetChanged();
}
