/*
 * Keeps two flags, whether the switch can be read and whether motion is reduced, in step with the
 * settings portal. The constructor subscribes to changes and then asks for the current value
 * without blocking; both ways end in apply, which emits changed only when a flag differs. Until an
 * answer comes, both flags are false.
 */
#include "platform/linux/PortalReduceMotion.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "platform/linux/DBusInput.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString kKey = QStringLiteral("enable-animations");

// Older portals answer Read with the value wrapped in a second variant.
QVariant unwrapped(QVariant value) {
    // A loop, so that one layer and two layers both end at the bare value; a value without a
    // wrapper passes through.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

}  // namespace

std::unique_ptr<ReduceMotion> ReduceMotion::createDefault() {
    return std::make_unique<PortalReduceMotion>();
}

PortalReduceMotion::PortalReduceMotion(QDBusConnection bus) {
    // Subscribed before the read, so that a change made between the two is not missed.
    DBusInput::connect(bus, kService, kPath, kSettings, "SettingChanged", "ssv", this,
                       SLOT(settingChanged(QDBusMessage)));
    auto call = QDBusMessage::createMethodCall(kService, kPath, kSettings, "Read");
    call.setArguments({kNamespace, kKey});
    // Owned by this object, so the callback cannot run after it is gone.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        // An error leaves the flags as they are, which at the start means unavailable.
        if (!reply.isError()) apply(unwrapped(QVariant::fromValue(reply.value())));
    });
}

void PortalReduceMotion::settingChanged(const QDBusMessage& message) {
    const QVariantList args = message.arguments();
    // The signal reports other settings too, so both namespace and key must match.
    if (args[0].toString() == kNamespace && args[1].toString() == kKey) apply(unwrapped(args[2]));
}

void PortalReduceMotion::apply(const QVariant& enableAnimations) {
    // Anything but a Boolean says nothing about the switch.
    const bool available = enableAnimations.userType() == QMetaType::Bool;
    // The switch is inverted: animations false gives on, animations true gives off, and a value of
    // another type gives unavailable and off.
    const bool on = available && !enableAnimations.toBool();
    // A first answer of true still emits, because availability changes although motion stays
    // unreduced.
    if (available == m_available && on == m_on) return;
    m_available = available;
    m_on = on;
    emit changed();
}
