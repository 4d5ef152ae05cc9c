/*
 * Compares D-Bus signatures before data from other programs is read: for a subscription, for a
 * whole message and for a single argument.
 */
#include "platform/linux/DBusInput.h"

namespace DBusInput {

bool connect(QDBusConnection& bus, const QString& service, const QString& path,
             const QString& interface, const QString& name, const char* signature,
             QObject* receiver, const char* slot) {
    // An empty signature would let every body through.
    Q_ASSERT(signature && *signature);
    return bus.connect(service, path, interface, name, QString::fromLatin1(signature), receiver,
                       slot);
}

// Method calls and error replies fail whatever their body is.
bool hasSignature(const QDBusMessage& message, const char* signature) {
    return (message.type() == QDBusMessage::ReplyMessage ||
            message.type() == QDBusMessage::SignalMessage) &&
           message.signature() == QLatin1String(signature);
}

QString signatureOf(const QVariant& value) {
    // A value QtDBus has not unpacked carries its signature itself; for others it follows from the
    // Qt type, such as "s" for QString.
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return value.value<QDBusArgument>().currentSignature();
    const char* signature = QDBusMetaType::typeToSignature(value.metaType());
    return signature ? QString::fromLatin1(signature) : QString();
}

}  // namespace DBusInput
