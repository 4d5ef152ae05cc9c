#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QString>
#include <QVariant>
#include <optional>

// What other programs send over a bus is read only once its D-Bus types are
// the expected ones: QtDBus converts a body of other types into a slot's
// arguments or a qdbus_cast's result by force, and that aborts or crashes
// the process. Any program of the session can send any body.
namespace DBusInput {

// Passes `name` to `slot` only when its body is exactly `signature`: other
// types, too few or too many arguments never reach it. With a well-known
// `service` only that name's current owner is heard; with none, anyone.
bool connect(QDBusConnection& bus, const QString& service, const QString& path,
             const QString& interface, const QString& name, const char* signature,
             QObject* receiver, const char* slot);

// Whether `message` is a reply or signal whose body is exactly `signature`.
bool hasSignature(const QDBusMessage& message, const char* signature);

// The D-Bus signature of one argument as QtDBus hands it over.
QString signatureOf(const QVariant& value);

// `value` (an argument, or the contents of a variant) as T when its D-Bus
// type is T's, else nothing.
template <class T>
std::optional<T> read(const QVariant& value) {
    const QMetaType type = QMetaType::fromType<T>();
    if (value.metaType() == type) return value.value<T>();
    if (value.metaType() != QMetaType::fromType<QDBusArgument>()) return std::nullopt;
    const char* wanted = QDBusMetaType::typeToSignature(type);
    if (!wanted) {
        qDBusRegisterMetaType<T>();
        wanted = QDBusMetaType::typeToSignature(type);
    }
    const auto argument = value.value<QDBusArgument>();
    if (!wanted || argument.currentSignature() != QLatin1String(wanted)) return std::nullopt;
    return qdbus_cast<T>(argument);
}

}  // namespace DBusInput
