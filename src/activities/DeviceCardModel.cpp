/*
 * Holds the state behind the device card and works out its subtitle, top inset and entry
 * animation. Each single-field setter copies m_info, alters one field and hands the copy to
 * setInfo(), which alone compares, stores and emits changed().
 */
#include "activities/DeviceCardModel.h"

#include <QLocale>

#include "core/SpringCurve.h"

namespace {

// Case-blind containment in the user's locale.
bool mentions(const QString& text, const QString& part) {
    const QLocale locale;
    return locale.toLower(text).contains(locale.toLower(part));
}

}  // namespace

QString DeviceCardModel::subtitle(const DeviceInfo& info) {
    QStringList parts;
    const QString categoryName = DeviceInfo::title(info.category);
    // A device named "USB Keyboard" with the title "Keyboard" gets no category part, as the name
    // already says it.
    if (!mentions(info.name, categoryName)) parts << categoryName;
    if (!info.vendor.isEmpty() && !mentions(info.name, info.vendor)) parts << info.vendor;
    if (info.detail) parts << *info.detail;
    return parts.join(" · ");
}

double DeviceCardModel::topInset(double notchHeight, bool hasNotch, bool isIsland,
                                 bool systemIsland) {
    // A 32 pt notch gives 38; a system island gives 12 even when the other flags are set.
    return !systemIsland && (hasNotch || isIsland) ? notchHeight + 6 : 12;
}

double DeviceCardModel::topInset() const {
    if (!m_state) return 12;
    return topInset(m_state->notchSize().height(), m_state->hasNotch(), m_state->isIsland(),
                    m_state->systemIsland());
}

QString DeviceCardModel::removedText() {
    return tr("Odłączono");
}

void DeviceCardModel::setInfo(const DeviceInfo& info) {
    // Equal payloads stop here, so writing the same value again does not make QML re-read the
    // properties.
    if (info == m_info) return;
    m_info = info;
    emit changed();
}

void DeviceCardModel::setNotchState(NotchState* state) {
    if (state == m_state) return;
    m_state = state;
    emit changed();
}

void DeviceCardModel::setName(const QString& name) {
    DeviceInfo info = m_info;
    info.name = name;
    setInfo(info);
}

void DeviceCardModel::setVendor(const QString& vendor) {
    DeviceInfo info = m_info;
    info.vendor = vendor;
    setInfo(info);
}

void DeviceCardModel::setCategory(const QString& raw) {
    DeviceInfo info = m_info;
    // A name missing from the category table becomes generic instead of leaving the old category
    // in place.
    info.category = DeviceInfo::categoryFromRawName(raw).value_or(DeviceInfo::Category::generic);
    setInfo(info);
}

void DeviceCardModel::setDetail(const QVariant& detail) {
    DeviceInfo info = m_info;
    // An undefined or null value from QML clears the detail; an empty string is kept as a present,
    // empty detail.
    info.detail =
        detail.isValid() && !detail.isNull() ? std::optional(detail.toString()) : std::nullopt;
    setInfo(info);
}

void DeviceCardModel::setConnected(bool connected) {
    DeviceInfo info = m_info;
    info.connected = connected;
    setInfo(info);
}

namespace {

// Easing and duration both come from this one spring, so a change to its figures keeps them
// matched.
SpringCurve appearSpring() {
    return SpringCurve::fromResponse(0.45, 0.62);
}

}  // namespace

QEasingCurve DeviceCardModel::appearEasing() {
    return appearSpring().easingCurve();
}

int DeviceCardModel::appearDuration() {
    return appearSpring().durationMs();
}
