/*
 * Feeds a QML card from one drive record and hands its two buttons to the shared `DriveMonitor`.
 * Both setters emit `changed` only when the value differs, and the bound drive properties are read
 * again on that signal. The text of a failed `reveal` goes to the `TimedNotice`, whose own signal
 * is passed on as `noticeChanged`.
 */
#include "drives/DriveCardModel.h"

#include "activities/DeviceCardModel.h"
#include "core/SpringCurve.h"
#include "core/SystemColors.h"
#include "core/TimedNotice.h"
#include "drives/DriveMonitor.h"

QString DriveCardModel::detailText(const DriveInfo& info) {
    QStringList parts{DriveInfo::kindText(info.kind)};
    if (info.connection) parts.append(*info.connection);
    if (info.volume != info.title) parts.append(info.volume);
    return parts.join(QStringLiteral(" · "));
}

void DriveCardModel::setNotchState(NotchState* state) {
    if (m_state == state) return;
    m_state = state;
    emit changed();
}

void DriveCardModel::setDrive(const QVariant& drive) {
    // A variant that holds no `DriveInfo`, such as an undefined QML value, leaves the last drive
    // in place.
    if (!drive.canConvert<DriveInfo>()) return;
    const auto info = drive.value<DriveInfo>();
    if (info == m_info) return;
    m_info = info;
    emit changed();
}

double DriveCardModel::topInset() const {
    // The QPointer turns null when the state is destroyed, so this covers that as well as a state
    // not set yet.
    if (!m_state) return 12;
    // The same place under the camera housing as the device card's.
    return DeviceCardModel::topInset(m_state->notchSize().height(), m_state->hasNotch(),
                                     m_state->isIsland(), m_state->systemIsland());
}

QColor DriveCardModel::safeColor() {
    return SystemColors::green();
}

DriveCardModel::DriveCardModel(QObject* parent) : QObject(parent), m_notice(new TimedNotice(this)) {
    connect(m_notice, &TimedNotice::changed, this, &DriveCardModel::noticeChanged);
}

QString DriveCardModel::notice() const {
    return m_notice->text();
}

void DriveCardModel::reveal() {
    if (const auto failure = DriveMonitor::shared().reveal(m_info)) m_notice->show(*failure);
}

void DriveCardModel::eject() const {
    // Nothing is returned: the monitor shows a refusal as an activity.
    DriveMonitor::shared().eject(m_info);
}

QEasingCurve DriveCardModel::appearEasing() {
    return SpringCurve::fromResponse(0.45, 0.65).easingCurve();
}

int DriveCardModel::appearDuration() {
    return SpringCurve::fromResponse(0.45, 0.65).durationMs();
}
