/*
 * Derives the pill's texts, icons and colours from the shared privacy monitor at each call,
 * keeping no copy. Three of the monitor's signals and a new notch state all end in the single
 * `changed` signal, upon which views read everything again. The notch state is the only thing
 * stored here, and it decides whether a gap is left in the middle.
 */
#include "activities/PrivacyPillModel.h"

#include "core/SystemColors.h"

PrivacyPillModel::PrivacyPillModel(QObject* parent) : QObject(parent) {
    auto& monitor = PrivacyMonitor::shared();
    connect(&monitor, &PrivacyMonitor::micAppsChanged, this, &PrivacyPillModel::changed);
    connect(&monitor, &PrivacyMonitor::cameraOnChanged, this, &PrivacyPillModel::changed);
    connect(&monitor, &PrivacyMonitor::micMutedChanged, this, &PrivacyPillModel::changed);
}

QString PrivacyPillModel::appNames(const QList<PrivacyMonitor::App>& apps) {
    QStringList names;
    for (const PrivacyMonitor::App& app : apps) names << app.name;
    return names.join(", ");
}

void PrivacyPillModel::setNotchState(NotchState* state) {
    if (state == m_state) return;
    // `m_state` is a QPointer and becomes null when the notch state is destroyed, so its users
    // test it first.
    m_state = state;
    emit changed();
}

bool PrivacyPillModel::recording() const {
    return !PrivacyMonitor::shared().micApps().isEmpty();
}
bool PrivacyPillModel::cameraOn() const {
    return PrivacyMonitor::shared().cameraOn();
}
bool PrivacyPillModel::micMuted() const {
    return PrivacyMonitor::shared().micMuted();
}

QColor PrivacyPillModel::dotColor() const {
    // Without a recording application the pill stands for the camera alone, so the mute state has
    // no say in the colour.
    if (!recording()) return SystemColors::green();
    return micMuted() ? SystemColors::red() : SystemColors::orange();
}

QString PrivacyPillModel::text() const {
    return recording() ? appNames(PrivacyMonitor::shared().micApps()) : tr("Kamera");
}

QList<QUrl> PrivacyPillModel::icons() const {
    QList<QUrl> icons;
    // The list is cut before icons are checked: with three applications, the first without an
    // icon, one icon results and the third does not move up.
    for (const PrivacyMonitor::App& app : PrivacyMonitor::shared().micApps().mid(0, kShownIcons))
        if (!app.icon.isEmpty()) icons << QUrl::fromLocalFile(app.icon);
    return icons;
}

bool PrivacyPillModel::hasSpacer() const {
    return m_state && m_state->hasNotch();
}
double PrivacyPillModel::spacerWidth() const {
    // `hasSpacer` also proves that `m_state` is set, so it has to be asked before the size is
    // read.
    return hasSpacer() ? m_state->notchSize().width() : 0;
}

QColor PrivacyPillModel::cameraColor() {
    return SystemColors::green();
}

QString PrivacyPillModel::cameraTooltip() {
    return tr("Kamera jest włączona");
}

QString PrivacyPillModel::muteSymbol() const {
    return micMuted() ? "mic.slash.fill" : "mic.fill";
}
QColor PrivacyPillModel::muteColor() const {
    return micMuted() ? SystemColors::red() : SystemColors::orange();
}
double PrivacyPillModel::muteCapsuleOpacity() const {
    return micMuted() ? 0.2 : 0.1;
}

QString PrivacyPillModel::muteTooltip() const {
    // The text names what a click will do, while the symbol and colour show the present state.
    return micMuted() ? tr("Włącz mikrofon") : tr("Wycisz mikrofon we wszystkich aplikacjach");
}

void PrivacyPillModel::toggleMicMute() {
    // Nothing changes here at once; the view updates when the monitor has finished and emits
    // `micMutedChanged`.
    PrivacyMonitor::shared().toggleMicMute();
}
