#include "platform/linux/AtspiSelection.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QList>

namespace {

const QString kRegistry = "org.a11y.atspi.Registry";
const QString kRootPath = "/org/a11y/atspi/accessible/root";
const QString kAccessible = "org.a11y.atspi.Accessible";
const QString kText = "org.a11y.atspi.Text";
// Bits of the first word of an object's state set.
constexpr uint kActive = 1u << 1;
constexpr uint kFocused = 1u << 12;
// However large a window's tree, the walk looks at no more objects than this.
constexpr int kMaxVisited = 4000;
constexpr int kMaxDepth = 40;

struct Ref {
    QString service;
    QString path;
};

// The accessibility bus, whose address the session's "org.a11y.Bus" gives
// unless the environment names it.
std::optional<QDBusConnection> accessibilityBus(QDeadlineTimer deadline) {
    QString address = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
    if (address.isEmpty()) {
        QDBusConnection session = QDBusConnection::sessionBus();
        if (!session.isConnected()) return std::nullopt;
        const QDBusMessage reply =
            session.call(QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                        "org.a11y.Bus", "GetAddress"),
                         QDBus::Block, int(std::max<qint64>(1, deadline.remainingTime())));
        if (reply.type() != QDBusMessage::ReplyMessage) return std::nullopt;
        address = reply.arguments().value(0).toString();
    }
    if (address.isEmpty()) return std::nullopt;
    // One connection per address, shared by every read.
    const QString name = "brimlet-a11y:" + address;
    QDBusConnection bus = QDBusConnection::connectToBus(address, name);
    if (bus.isConnected()) return bus;
    QDBusConnection::disconnectFromBus(name);  // so that a later read tries anew
    return std::nullopt;
}

class Walk {
public:
    Walk(QDBusConnection bus, QDeadlineTimer deadline) : m_bus(bus), m_deadline(deadline) {}

    std::optional<QList<QVariant>> call(const Ref& object, const QString& interface,
                                        const QString& method, const QList<QVariant>& args = {}) {
        if (m_deadline.hasExpired()) return std::nullopt;
        QDBusMessage message =
            QDBusMessage::createMethodCall(object.service, object.path, interface, method);
        message.setArguments(args);
        const QDBusMessage reply =
            m_bus.call(message, QDBus::Block, int(std::max<qint64>(1, m_deadline.remainingTime())));
        if (reply.type() != QDBusMessage::ReplyMessage) return std::nullopt;
        return reply.arguments();
    }

    QList<Ref> children(const Ref& object) {
        QList<Ref> refs;
        const auto reply = call(object, kAccessible, "GetChildren");
        if (!reply || reply->isEmpty()) return refs;
        const QDBusArgument list = reply->first().value<QDBusArgument>();
        if (list.currentType() != QDBusArgument::ArrayType) return refs;
        list.beginArray();
        while (!list.atEnd()) {
            QString service;
            QDBusObjectPath path;
            list.beginStructure();
            list >> service >> path;
            list.endStructure();
            // Objects of the registry's own stand for nothing on screen.
            if (!service.isEmpty() && path.path() != "/org/a11y/atspi/null")
                refs.append({service, path.path()});
        }
        list.endArray();
        return refs;
    }

    uint state(const Ref& object) {
        const auto reply = call(object, kAccessible, "GetState");
        if (!reply || reply->isEmpty()) return 0;
        return qdbus_cast<QList<uint>>(reply->first()).value(0);
    }

    // The focused object under `object`, depth first.
    std::optional<Ref> focused(const Ref& object, int depth) {
        if (depth > kMaxDepth || ++m_visited > kMaxVisited || m_deadline.hasExpired())
            return std::nullopt;
        if (state(object) & kFocused) return object;
        for (const Ref& child : children(object))
            if (const auto found = focused(child, depth + 1)) return found;
        return std::nullopt;
    }

    std::optional<QString> selection(const Ref& object) {
        const auto count = call(object, kText, "GetNSelections");
        if (!count || count->isEmpty() || count->first().toInt() < 1) return std::nullopt;
        const auto range = call(object, kText, "GetSelection", {0});
        if (!range || range->size() < 2) return std::nullopt;
        const int start = range->at(0).toInt();
        const int end = range->at(1).toInt();
        if (end <= start) return std::nullopt;
        const auto text = call(object, kText, "GetText", {start, end});
        if (!text || text->isEmpty()) return std::nullopt;
        return text->first().toString();
    }

private:
    QDBusConnection m_bus;
    QDeadlineTimer m_deadline;
    int m_visited = 0;
};

}  // namespace

namespace AtspiSelection {

Answer read(QDeadlineTimer deadline) {
    const auto bus = accessibilityBus(deadline);
    if (!bus) return {};
    Walk walk(*bus, deadline);
    for (const Ref& application : walk.children({kRegistry, kRootPath})) {
        for (const Ref& window : walk.children(application)) {
            if (!(walk.state(window) & kActive)) continue;
            if (const auto object = walk.focused(window, 0)) return {true, walk.selection(*object)};
        }
    }
    return {};
}

}  // namespace AtspiSelection
