#include "platform/linux/AtspiBus.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <algorithm>

#include "platform/BoundedRead.h"
#include "platform/linux/DBusInput.h"

namespace AtspiBus {

namespace {

// However large a window's tree, a search looks at no more objects than this.
constexpr int kMaxVisited = 4000;
constexpr int kMaxDepth = 40;
// Ranges of one text object read for its selection, and the characters of each.
constexpr int kMaxRanges = 32;
constexpr int kMaxRangeChars = 100000;

// The object reference an argument holds next; none for the registry's own
// objects, which stand for nothing on screen.
std::optional<Ref> nextRef(const QDBusArgument& argument) {
    QString service;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> service >> path;
    argument.endStructure();
    if (service.isEmpty() || path.path() == u"/org/a11y/atspi/null") return std::nullopt;
    return Ref{service, path.path()};
}

int remainingMs(QDeadlineTimer deadline) {
    return int(std::max<qint64>(1, deadline.remainingTime()));
}

thread_local AccessibleRead* t_read = nullptr;

// Roles whose children are rows or cells: however few they say they are,
// never asked for all at once.
bool isTableRole(const QString& role) {
    static const QStringList roles = {"table", "tree table", "tree", "table row",
                                      "document spreadsheet"};
    return roles.contains(role);
}

}  // namespace

ReadScope::ReadScope(AccessibleRead* read) : m_outer(t_read) {
    if (read) t_read = read;
}

ReadScope::~ReadScope() {
    t_read = m_outer;
}

AccessibleRead* currentRead() {
    return t_read;
}

std::optional<QDBusConnection> connect(QDeadlineTimer deadline) {
    QString address = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
    if (address.isEmpty()) {
        QDBusConnection session = QDBusConnection::sessionBus();
        if (!session.isConnected()) return std::nullopt;
        const QDBusMessage reply =
            session.call(QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                        "org.a11y.Bus", "GetAddress"),
                         QDBus::Block, remainingMs(deadline));
        if (reply.type() != QDBusMessage::ReplyMessage) return std::nullopt;
        address = reply.arguments().value(0).toString();
    }
    if (address.isEmpty()) return std::nullopt;
    const QString name = "brimlet-a11y:" + address;
    QDBusConnection bus = QDBusConnection::connectToBus(address, name);
    if (bus.isConnected()) return bus;
    QDBusConnection::disconnectFromBus(name);  // so that a later read tries anew
    return std::nullopt;
}

std::optional<QList<QVariant>> call(QDBusConnection bus, const Ref& object,
                                    const QString& interface, const QString& method,
                                    const QList<QVariant>& args, QDeadlineTimer deadline) {
    if (t_read) {
        if (!t_read->take()) return std::nullopt;
        deadline = std::min(deadline, t_read->deadline());
    }
    if (deadline.hasExpired()) {
        if (t_read) t_read->giveUp();
        return std::nullopt;
    }
    QDBusMessage message =
        QDBusMessage::createMethodCall(object.service, object.path, interface, method);
    message.setArguments(args);
    const QDBusMessage reply = bus.call(message, QDBus::Block, remainingMs(deadline));
    if (reply.type() != QDBusMessage::ReplyMessage) {
        if (t_read) t_read->noteFailure();
        return std::nullopt;
    }
    return reply.arguments();
}

std::optional<QString> textAnswer(const QVariant& answer, qsizetype maxChars) {
    if (answer.typeId() != QMetaType::QString) return std::nullopt;
    const QString text = answer.toString();
    if (t_read && !t_read->takeBytes(text.size() * qint64(sizeof(QChar)))) return std::nullopt;
    return cutText(text, maxChars);
}

std::optional<Ref> ref(const QVariant& answer) {
    if (DBusInput::signatureOf(answer) != u"(so)") return std::nullopt;
    return nextRef(answer.value<QDBusArgument>());
}

QList<Ref> refs(const QVariant& answer) {
    QList<Ref> list;
    if (DBusInput::signatureOf(answer) != u"a(so)") return list;
    const QDBusArgument array = answer.value<QDBusArgument>();
    array.beginArray();
    while (!array.atEnd())
        if (const auto object = nextRef(array)) list.append(*object);
    array.endArray();
    return list;
}

std::optional<Ref> application(QDBusConnection bus, qint64 pid, QDeadlineTimer deadline) {
    for (const Ref& app : children(bus, {registry, rootPath}, deadline)) {
        const auto owner =
            call(bus, {"org.freedesktop.DBus", "/org/freedesktop/DBus"}, "org.freedesktop.DBus",
                 "GetConnectionUnixProcessID", {app.service}, deadline);
        if (owner && !owner->isEmpty() && owner->first().toLongLong() == pid) return app;
    }
    return std::nullopt;
}

std::optional<int> childCount(QDBusConnection bus, const Ref& object, QDeadlineTimer deadline) {
    const auto reply = call(bus, object, "org.freedesktop.DBus.Properties", "Get",
                            {accessible, "ChildCount"}, deadline);
    if (!reply || reply->isEmpty()) return std::nullopt;
    const QVariant value = reply->first().value<QDBusVariant>().variant();
    bool ok = false;
    const int count = value.toInt(&ok);
    if (!ok) return std::nullopt;
    return std::max(0, count);
}

std::optional<Ref> childAt(QDBusConnection bus, const Ref& object, int index,
                           QDeadlineTimer deadline) {
    const auto reply = call(bus, object, accessible, "GetChildAtIndex", {index}, deadline);
    if (!reply || reply->isEmpty()) return std::nullopt;
    return ref(reply->first());
}

bool listsWhole(QDBusConnection bus, const Ref& object, int count, int limit,
                QDeadlineTimer deadline, const QString& role) {
    return count <= limit &&
           !isTableRole(role.isEmpty() ? roleName(bus, object, deadline) : role) &&
           !(state(bus, object, deadline) & managesDescendantsState);
}

QString roleName(QDBusConnection bus, const Ref& object, QDeadlineTimer deadline) {
    const auto reply = call(bus, object, accessible, "GetRoleName", {}, deadline);
    if (!reply || reply->isEmpty() || reply->first().typeId() != QMetaType::QString) return {};
    return reply->first().toString();
}

std::optional<QString> textOf(QDBusConnection bus, const Ref& object, int maxChars,
                              QDeadlineTimer deadline) {
    const auto count = call(bus, object, "org.freedesktop.DBus.Properties", "Get",
                            {text, "CharacterCount"}, deadline);
    if (!count || count->isEmpty()) return std::nullopt;
    const QVariant value = count->first().value<QDBusVariant>().variant();
    if (!value.canConvert<int>()) return std::nullopt;
    const int length = std::clamp(value.toInt(), 0, maxChars);
    const auto reply = call(bus, object, text, "GetText", {0, length}, deadline);
    if (!reply || reply->isEmpty()) return std::nullopt;
    // An application may answer with more than it was asked for.
    return textAnswer(reply->first(), length);
}

QList<Ref> children(QDBusConnection bus, const Ref& object, QDeadlineTimer deadline, int limit) {
    limit = std::clamp(limit, 0, AccessibilityReader::kMaxChildren);
    // Most objects have none: one call tells.
    const auto count = childCount(bus, object, deadline);
    if (!count || *count == 0 || limit == 0) return {};
    if (*count > limit && (state(bus, object, deadline) & managesDescendantsState)) {
        // Its children are made as they are asked for (a spreadsheet's
        // cells): a few of them tell nothing, and each costs the application.
        return {};
    }
    if (listsWhole(bus, object, *count, limit, deadline)) {
        const auto reply = call(bus, object, accessible, "GetChildren", {}, deadline);
        QList<Ref> list = reply && !reply->isEmpty() ? refs(reply->first()) : QList<Ref>();
        // It may have grown since it was counted.
        if (list.size() > limit) list.resize(limit);
        return list;
    }
    QList<Ref> list;
    for (int i = 0; i < std::min(*count, limit) && !deadline.hasExpired(); ++i)
        if (const auto child = childAt(bus, object, i, deadline)) list.append(*child);
    return list;
}

uint state(QDBusConnection bus, const Ref& object, QDeadlineTimer deadline) {
    const auto reply = call(bus, object, accessible, "GetState", {}, deadline);
    if (!reply || reply->isEmpty()) return 0;
    return DBusInput::read<QList<uint>>(reply->first()).value_or(QList<uint>()).value(0);
}

namespace {

bool holdsText(QDBusConnection bus, const Ref& object, QDeadlineTimer deadline) {
    return call(bus, object, "org.freedesktop.DBus.Properties", "Get", {text, "CharacterCount"},
                deadline)
        .has_value();
}

// Depth first; on success `chain` holds the way down to the focused object.
// A focused container without text of its own may hold the object that
// really has the keyboard focus (LibreOffice's document frame around the
// paragraph with the caret): then that one wins. Only what is on screen
// holds the focus, and a menu bar that has it not holds it nowhere inside:
// the items of its closed menus (hundreds in an office suite) are passed by.
struct FocusSearch {
    int visits = 0;
    VisitedObjects visited;
};

bool focusedBelow(QDBusConnection bus, const Ref& object, int depth, FocusSearch& search,
                  QDeadlineTimer deadline, QList<Ref>& chain) {
    if (depth > kMaxDepth || ++search.visits > kMaxVisited || deadline.hasExpired() ||
        !search.visited.firstVisit(object.service, object.path))
        return false;
    const uint bits = state(bus, object, deadline);
    const bool focused = bits & focusedState;
    if (!focused && !(bits & showingState)) return false;
    chain.append(object);
    if (focused && holdsText(bus, object, deadline)) return true;
    const QList<Ref> inside = children(bus, object, deadline);
    const bool passedBy =
        !focused && !inside.isEmpty() && roleName(bus, object, deadline) == u"menu bar";
    if (!passedBy)
        for (const Ref& child : inside)
            if (focusedBelow(bus, child, depth + 1, search, deadline, chain)) return true;
    if (focused) return true;
    chain.removeLast();
    return false;
}

}  // namespace

std::optional<QString> selection(QDBusConnection bus, const Ref& object, QDeadlineTimer deadline) {
    const auto count = call(bus, object, text, "GetNSelections", {}, deadline);
    if (!count || count->isEmpty()) return std::nullopt;
    const int ranges = std::min(count->first().toInt(), kMaxRanges);
    QStringList parts;
    for (int i = 0; i < ranges; ++i) {
        const auto range = call(bus, object, text, "GetSelection", {i}, deadline);
        if (!range || range->size() < 2) continue;
        const int start = range->at(0).toInt();
        const int end = range->at(1).toInt();
        if (end <= start) continue;
        // Part of a selection is not the selection.
        if (qint64(end) - start > kMaxRangeChars) {
            if (t_read) t_read->giveUp();
            return std::nullopt;
        }
        const auto answer = call(bus, object, text, "GetText", {start, end}, deadline);
        if (!answer || answer->isEmpty()) continue;
        if (const auto part = textAnswer(answer->first(), end - start)) parts.append(*part);
    }
    if (parts.isEmpty()) return std::nullopt;
    return parts.join(u'\n');
}

QList<Ref> focusedChain(QDBusConnection bus, const Ref& object, QDeadlineTimer deadline) {
    FocusSearch search;
    QList<Ref> chain;
    focusedBelow(bus, object, 0, search, deadline, chain);
    return chain;
}

std::optional<Ref> focused(QDBusConnection bus, const Ref& object, QDeadlineTimer deadline) {
    const QList<Ref> chain = focusedChain(bus, object, deadline);
    return chain.isEmpty() ? std::nullopt : std::optional(chain.last());
}

}  // namespace AtspiBus
