/*
 * Turns the shared focus timer into colours, texts and a progress value for QML, and passes button
 * presses back to it. The model keeps no state of its own: its getters read the service or the
 * accent on each call. Changes in either are forwarded as the single changed() signal, which makes
 * the bindings read again.
 */
#include "widgets/FocusWidgetModel.h"

#include "core/Accent.h"

namespace {

constexpr int kMinutesStep = 5;

}  // namespace

FocusWidgetModel::FocusWidgetModel(QObject* parent) : QObject(parent) {
    // A getter that comes to depend on another service signal needs that signal in this list, or
    // its binding goes stale.
    for (auto signal : {&PomodoroService::phaseChanged, &PomodoroService::remainingChanged,
                        &PomodoroService::runningChanged, &PomodoroService::workMinutesChanged})
        connect(&service(), signal, this, &FocusWidgetModel::changed);
    connect(&Accent::shared(), &Accent::changed, this, &FocusWidgetModel::changed);
}

bool FocusWidgetModel::working() const {
    return service().phase() == PomodoroService::Phase::Work;
}

bool FocusWidgetModel::running() const {
    return service().running();
}

QColor FocusWidgetModel::colorFor(PomodoroService::Phase phase) {
    return phase == PomodoroService::Phase::Work ? Accent::accentColor() : Accent::secondColor();
}

QColor FocusWidgetModel::phaseColor() const {
    return colorFor(service().phase());
}

double FocusWidgetModel::progress() const {
    const double length = service().length(service().phase());
    // With 600 left of 1500 this is 0.4; a length of zero gives 0 instead of a division by zero.
    return length > 0 ? service().remaining() / length : 0;
}

QString FocusWidgetModel::remainingText() const {
    return service().remainingText();
}

QString FocusWidgetModel::startSymbol() const {
    return running() ? "pause.fill" : "play.fill";
}

QString FocusWidgetModel::startTitle() const {
    return running() ? tr("Pauza") : tr("Uruchom");
}

QString FocusWidgetModel::minutesText() const {
    // U+2032 is the prime mark for minutes, as in 25′.
    return QString::number(service().workMinutes()) + QChar(0x2032);
}

void FocusWidgetModel::selectWork() {
    service().reset(PomodoroService::Phase::Work);
}

void FocusWidgetModel::selectRest() {
    service().reset(PomodoroService::Phase::Rest);
}

void FocusWidgetModel::startOrPause() {
    if (running())
        service().pause();
    else
        service().start();
}

void FocusWidgetModel::shorter() {
    // No limit is applied here: from 25 this asks the service for 20.
    service().setWorkMinutes(service().workMinutes() - kMinutesStep);
}

void FocusWidgetModel::longer() {
    service().setWorkMinutes(service().workMinutes() + kMinutesStep);
}
