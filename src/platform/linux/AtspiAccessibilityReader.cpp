/*
 * Answers questions about other programs' user interfaces by asking them over the AT-SPI
 * accessibility bus. `application` has to come first: it finds a process by pid and makes the read
 * state holding the limits, and the objects reached from there carry that same state and the same
 * timeout along. Each query opens a read scope on that state, starts a deadline, connects, and
 * then puts its question to the object's service and path. An answer that cannot be had comes back
 * as an empty optional, or as false from the yes-or-no methods.
 */
#include <QDBusArgument>
#include <QDBusVariant>
#include <QMap>

#include "platform/AccessibilityReader.h"
#include "platform/linux/AtspiBus.h"
#include "platform/linux/DBusInput.h"

namespace {

using AtspiBus::Ref;

// However long a text object's content, no more of it is taken.
constexpr int kMaxTextLength = 100000;
// Bounds only the availability check; the other calls take their time from the caller's timeout.
constexpr int kBusTimeoutMs = 250;

// The timeout is in seconds and the timer takes whole milliseconds: 0.25 becomes 250, while
// anything under 0.001 becomes 0 and has expired at once. Each call starts a new deadline, so the
// timeout bounds one query and not a walk over many objects.
QDeadlineTimer deadlineOf(const AccessibleObject& object) {
    return QDeadlineTimer(qint64(object.timeout * 1000));
}

Ref refOf(const AccessibleObject& object) {
    return {object.service, object.path};
}

// `parent` is the object the query started from, not always the one above it in the tree:
// `parent()` passes the child here. Sharing its `read` keeps one set of limits over the whole
// walk.
AccessibleObject objectOf(const Ref& ref, const AccessibleObject& parent) {
    return {ref.service, ref.path, parent.timeout, parent.read};
}

// AT-SPI over D-Bus: the registry lists the applications, each answers for
// its own objects.
class AtspiAccessibilityReader : public AccessibilityReader {
public:
    bool isAvailable() override {
        return AtspiBus::connect(QDeadlineTimer(kBusTimeoutMs)).has_value();
    }

    std::optional<AccessibleObject> application(qint64 pid, double timeout,
                                                AccessibleReadLimits limits) override {
        const QDeadlineTimer deadline(qint64(timeout * 1000));
        const auto bus = AtspiBus::connect(deadline);
        if (!bus) return std::nullopt;
        auto read = std::make_shared<AccessibleRead>(limits);
        // The scope holds a bare pointer, so `read` is declared before it and outlives it. The
        // returned object then holds a share that keeps the state alive for later queries.
        const AtspiBus::ReadScope scope(read.get());
        const auto app = AtspiBus::application(*bus, pid, deadline);
        if (app) return AccessibleObject{app->service, app->path, timeout, read};
        return std::nullopt;
    }

    std::optional<AccessibleObject> focusedWindow(const AccessibleObject& app) override {
        const AtspiBus::ReadScope scope(app.read.get());
        const QDeadlineTimer deadline = deadlineOf(app);
        const auto bus = AtspiBus::connect(deadline);
        if (!bus) return std::nullopt;
        // Windows are asked one by one for their state, up to the first with the active bit; the
        // rest cost no call.
        for (const Ref& window : AtspiBus::children(*bus, refOf(app), deadline))
            if (AtspiBus::state(*bus, window, deadline) & AtspiBus::activeState)
                return objectOf(window, app);
        return std::nullopt;
    }

    std::optional<AccessibleObject> focusedObject(const AccessibleObject& app) override {
        const auto window = focusedWindow(app);
        if (!window) return std::nullopt;
        const AtspiBus::ReadScope scope(app.read.get());
        // `focusedWindow` has already used a deadline of its own. This second one starts afresh,
        // so with a timeout of 0.25 the two steps have 250 ms each.
        const QDeadlineTimer deadline = deadlineOf(app);
        const auto bus = AtspiBus::connect(deadline);
        if (!bus) return std::nullopt;
        const auto found = AtspiBus::focused(*bus, refOf(*window), deadline);
        return found ? std::optional(objectOf(*found, app)) : std::nullopt;
    }

    std::optional<QString> text(const AccessibleObject& object, Attribute attribute) override {
        switch (attribute) {
            case Attribute::Title:
                return property(object, AtspiBus::accessible, "Name");
            case Attribute::Description:
                return property(object, AtspiBus::accessible, "Description");
            case Attribute::Value:
                return content(object);
        }
        return std::nullopt;
    }

    std::optional<QList<AccessibleObject>> children(const AccessibleObject& object,
                                                    int limit) override {
        const AtspiBus::ReadScope scope(object.read.get());
        const QDeadlineTimer deadline = deadlineOf(object);
        const auto bus = AtspiBus::connect(deadline);
        // None tells that the bus was not reached; past this point the answer is a list, possibly
        // empty.
        if (!bus) return std::nullopt;
        QList<AccessibleObject> list;
        for (const Ref& ref : AtspiBus::children(*bus, refOf(object), deadline, limit))
            list.append(objectOf(ref, object));
        return list;
    }

    std::optional<QString> role(const AccessibleObject& object) override {
        const AtspiBus::ReadScope scope(object.read.get());
        const QDeadlineTimer deadline = deadlineOf(object);
        const auto bus = AtspiBus::connect(deadline);
        if (!bus) return std::nullopt;
        const QString role = AtspiBus::roleName(*bus, refOf(object), deadline);
        if (role.isEmpty()) return std::nullopt;
        return role;
    }

    std::optional<QStringList> classList(const AccessibleObject& object) override {
        const auto reply = call(object, AtspiBus::accessible, "GetAttributes");
        if (!reply || reply->isEmpty()) return std::nullopt;
        // Attributes that do not decode, or that name no class, give an empty list; none is kept
        // for a missing reply. Runs of spaces add no empty entries: "a  b" gives "a" and "b".
        const auto attributes = DBusInput::read<QMap<QString, QString>>(reply->first())
                                    .value_or(QMap<QString, QString>());
        return attributes.value("class").split(u' ', Qt::SkipEmptyParts);
    }

    std::optional<QString> selectedText(const AccessibleObject& object) override {
        // An object that holds no text has no selection to read.
        if (!content(object)) return std::nullopt;
        const AtspiBus::ReadScope scope(object.read.get());
        const QDeadlineTimer deadline = deadlineOf(object);
        const auto bus = AtspiBus::connect(deadline);
        if (!bus) return std::nullopt;
        // No selection becomes an empty string, so that it differs from none, the answer for an
        // object without text.
        return AtspiBus::selection(*bus, refOf(object), deadline).value_or(QString());
    }

    std::optional<AccessibleObject> parent(const AccessibleObject& object) override {
        const auto value = propertyValue(object, AtspiBus::accessible, "Parent");
        const auto parent = value ? AtspiBus::ref(*value) : std::nullopt;
        if (!parent) return std::nullopt;
        return objectOf(*parent, object);
    }

    std::optional<QRect> extents(const AccessibleObject& object) override {
        constexpr uint kScreenCoordinates = 0;
        // The method takes an unsigned coordinate type, and `fromValue` on a `uint` keeps that
        // type in the message; a plain 0 would go out as a signed integer.
        const auto reply = call(object, "org.a11y.atspi.Component", "GetExtents",
                                {QVariant::fromValue(kScreenCoordinates)});
        if (!reply || reply->isEmpty() || DBusInput::signatureOf(reply->first()) != u"(iiii)")
            return std::nullopt;
        // Must stay const: `beginStructure` and `endStructure` are overloaded, and on a non-const
        // argument the versions that write a message would be chosen. The signature check above
        // ensures that four integers are there to read.
        const QDBusArgument argument = reply->first().value<QDBusArgument>();
        int x = 0, y = 0, width = 0, height = 0;
        argument.beginStructure();
        argument >> x >> y >> width >> height;
        argument.endStructure();
        return QRect(x, y, width, height);
    }

    bool press(const AccessibleObject& object) override {
        // Index 0 is the first action the object offers. An object that refuses it, or does not
        // reply, gives false.
        const auto reply = call(object, "org.a11y.atspi.Action", "DoAction", {0});
        return reply && !reply->isEmpty() && reply->first().toBool();
    }

private:
    std::optional<QList<QVariant>> call(const AccessibleObject& object, const QString& interface,
                                        const QString& method, const QList<QVariant>& args = {}) {
        const AtspiBus::ReadScope scope(object.read.get());
        const QDeadlineTimer deadline = deadlineOf(object);
        const auto bus = AtspiBus::connect(deadline);
        if (!bus) return std::nullopt;
        return AtspiBus::call(*bus, refOf(object), interface, method, args, deadline);
    }

    std::optional<QVariant> propertyValue(const AccessibleObject& object, const QString& interface,
                                          const QString& name) {
        const auto reply =
            call(object, "org.freedesktop.DBus.Properties", "Get", {interface, name});
        if (!reply || reply->isEmpty()) return std::nullopt;
        // `Get` wraps the property in a D-Bus variant, which is taken off here so that callers see
        // the plain value.
        return reply->first().value<QDBusVariant>().variant();
    }

    std::optional<QString> property(const AccessibleObject& object, const QString& interface,
                                    const QString& name) {
        const auto value = propertyValue(object, interface, name);
        if (!value) return std::nullopt;
        // The scope inside `call` ended when it returned, so the text is taken under a new one on
        // the same read state.
        const AtspiBus::ReadScope scope(object.read.get());
        return AtspiBus::textAnswer(*value, AtspiBus::kMaxNameChars);
    }

    // The whole text of a text object; none for an object without text.
    std::optional<QString> content(const AccessibleObject& object) {
        const AtspiBus::ReadScope scope(object.read.get());
        const QDeadlineTimer deadline = deadlineOf(object);
        const auto bus = AtspiBus::connect(deadline);
        if (!bus) return std::nullopt;
        return AtspiBus::textOf(*bus, refOf(object), kMaxTextLength, deadline);
    }
};

}  // namespace

// The class is local to this file, so callers reach it only through the base. Creating it connects
// to nothing; each query connects for itself.
std::unique_ptr<AccessibilityReader> AccessibilityReader::createDefault() {
    return std::make_unique<AtspiAccessibilityReader>();
}
