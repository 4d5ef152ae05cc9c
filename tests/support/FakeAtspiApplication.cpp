/*
 * Answers accessibility calls from the `nodes` map. One virtual object covers the whole path
 * subtree, so handleMessage() receives the calls for every object and finds the node by the id at
 * the end of the path. registerOnBus() has to put that object on the bus before it announces the
 * root to the registry. Besides replying, the handler changes focus and selection in the map and
 * records what was asked, so that a test can check both the reader's actions and how much it read.
 */
#include "support/FakeAtspiApplication.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <algorithm>
#include <climits>

namespace {

const QString kPrefix = "/org/a11y/atspi/accessible/";

struct ObjectRef {
    QString service;
    QDBusObjectPath path;
};

// An object reference travels as a D-Bus structure of bus name and path. Qt needs both operators
// to register the type, and the reading order must match the writing order.
QDBusArgument& operator<<(QDBusArgument& argument, const ObjectRef& ref) {
    argument.beginStructure();
    argument << ref.service << ref.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ObjectRef& ref) {
    argument.beginStructure();
    argument >> ref.service >> ref.path;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(ObjectRef)

FakeAtspiApplication::~FakeAtspiApplication() {
    // Without a call to registerOnBus() there is no connection to take down.
    if (!m_bus) return;
    m_bus->unregisterObject("/org/a11y/atspi/accessible", QDBusConnection::UnregisterTree);
    QDBusConnection::disconnectFromBus(m_bus->name());
}

bool FakeAtspiApplication::registerOnBus() {
    // The types must be registered before a message carries them, as Qt cannot marshal an unknown
    // one.
    qDBusRegisterMetaType<ObjectRef>();
    qDBusRegisterMetaType<QList<ObjectRef>>();
    qDBusRegisterMetaType<QList<uint>>();
    qDBusRegisterMetaType<QMap<QString, QString>>();
    const QString address = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
    // Named after the bus: each test starts an accessibility bus of its own.
    m_bus = QDBusConnection::connectToBus(address, "fake-atspi-application:" + address);
    if (!m_bus->isConnected()) return false;
    m_bus->registerVirtualObject("/org/a11y/atspi/accessible", this, QDBusConnection::SubPath);
    QDBusMessage embed = QDBusMessage::createMethodCall("org.a11y.atspi.Registry", kPrefix + "root",
                                                        "org.a11y.atspi.Socket", "Embed");
    embed.setArguments(
        {QVariant::fromValue(ObjectRef{m_bus->baseService(), QDBusObjectPath(kPrefix + "root")})});
    // Waits up to five seconds; an error reply or a timeout counts as not registered.
    return m_bus->call(embed, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
}

QString FakeAtspiApplication::introspect(const QString& path) const {
    Q_UNUSED(path);
    return {};
}

bool FakeAtspiApplication::handleMessage(const QDBusMessage& message,
                                         const QDBusConnection& connection) {
    const QString id = message.path().mid(kPrefix.size());
    auto it = nodes.find(id);
    // A cell of a grid is made for the one call that asks about it.
    Node cell;
    QString grid;
    if (it == nodes.end()) {
        // An id missing from the map may name a cell: "grid/7" splits into the parent "grid" and
        // the index 7, accepted when that node has at least 8 cells. Anything else returns false,
        // which leaves the call unhandled.
        const qsizetype slash = id.lastIndexOf(u'/');
        bool ok = false;
        const qint64 index = id.mid(slash + 1).toLongLong(&ok);
        const auto parent = nodes.constFind(id.left(slash));
        if (slash < 0 || !ok || parent == nodes.cend() || index < 0 || index >= parent->cells)
            return false;
        // A grid id that is not empty marks the object as a made cell from here on, and also
        // serves as its parent.
        grid = parent.key();
        cell = {"table cell", QString("cell %1").arg(index), {}, QString::number(index)};
        ++cellCalls;
    }
    // Counted before the method is looked at, so calls answered with an error count too.
    ++calls;
    Node& node = grid.isEmpty() ? *it : cell;
    const QString member = message.member();
    const QList<QVariant> args = message.arguments();
    const auto refTo = [&connection](const QString& child) {
        return ObjectRef{connection.baseService(), QDBusObjectPath(kPrefix + child)};
    };
    // Kept in 64 bits, as the number of cells may exceed an int.
    const qint64 childCount = node.children.size() + node.cells;
    QList<QVariant> reply;
    if (member == "GetChildren") {
        listed.append(id);
        QList<ObjectRef> refs;
        for (const QString& child : node.children) refs.append(refTo(child));
        // A grid would list every cell; a thousand show the fault as well.
        for (qint64 i = 0; i < std::min<qint64>(node.cells, 1000); ++i)
            refs.append(refTo(QString("%1/%2").arg(id).arg(i)));
        reply = {QVariant::fromValue(refs)};
    } else if (member == "GetChildAtIndex") {
        const qint64 index = args.value(0).toLongLong();
        // An index outside the range gets the null reference instead of an error. With 2 children
        // and 10 cells, index 1 is the second child, index 5 is cell 3 and index 12 is null.
        ObjectRef ref{"org.a11y.atspi.Registry", QDBusObjectPath("/org/a11y/atspi/null")};
        if (index >= 0 && index < node.children.size())
            ref = refTo(node.children[index]);
        else if (index >= node.children.size() && index < childCount)
            ref = refTo(QString("%1/%2").arg(id).arg(index - node.children.size()));
        reply = {QVariant::fromValue(ref)};
    } else if (member == "Get" && args.value(1) == "ChildCount") {
        // The property is a 32-bit integer, so larger counts are capped, not wrapped. The
        // arguments of Get are interface and property name; only the name is looked at.
        reply = {QVariant::fromValue(QDBusVariant(int(std::min<qint64>(childCount, INT_MAX))))};
    } else if (member == "GetRoleName") {
        reply = {node.role};
    } else if (member == "GetState") {
        // The bits are AT-SPI's state numbers: 1 active, 12 focused, 23 selected, 25 showing, 31
        // manages descendants. The state set is two 32-bit words, and all of these lie in the
        // first.
        uint state = 0;
        if (node.active) state |= 1u << 1;
        if (focused == id || node.claimsFocus) state |= 1u << 12;
        if (node.selected) state |= 1u << 23;
        if (node.showing) state |= 1u << 25;
        if (node.managesDescendants) state |= 1u << 31;
        reply = {QVariant::fromValue(QList<uint>{state, 0})};
    } else if (member == "Get" && args.value(1) == "Parent") {
        QString parent = grid;
        // Nodes hold no link to their parent, so the map is searched for one that lists this id. A
        // cell skips the search; an object in nobody's list, such as the root, gets the null path.
        for (auto other = nodes.cbegin(); other != nodes.cend() && parent.isEmpty(); ++other)
            if (other->children.contains(id)) parent = other.key();
        const QString path = parent.isEmpty() ? "/org/a11y/atspi/null" : kPrefix + parent;
        reply = {QVariant::fromValue(QDBusVariant(
            QVariant::fromValue(ObjectRef{connection.baseService(), QDBusObjectPath(path)})))};
    } else if (member == "Get" && args.value(1) == "Name") {
        textSent += node.name.size();
        reply = {QVariant::fromValue(QDBusVariant(node.name))};
    } else if (member == "Get" && args.value(1) == "CharacterCount" && node.text) {
        // For a node without text the condition fails, and the text calls end in the
        // unknown-method error below, as for an object without that interface.
        reply = {QVariant::fromValue(QDBusVariant(int(node.text->size())))};
    } else if (member == "GetText" && node.text) {
        const int start = args.value(0).toInt();
        // The end offset is exclusive: 2 and 5 give three characters. Start 0 with end -1 gives
        // the whole text.
        const QString part = node.text->mid(start, args.value(1).toInt() - start);
        textSent += part.size();
        reply = {part};
    } else if (member == "GetNSelections" && node.text) {
        reply = {int(node.selections.size())};
    } else if (member == "GetSelection" && node.text) {
        // A selection number out of range gives the empty range 0, 0.
        const auto range = node.selections.value(args.value(0).toInt(), {0, 0});
        reply = {range.first, range.second};
    } else if (member == "GetAttributes" && message.interface() == "org.a11y.atspi.Document") {
        // The interface is checked because other interfaces have a method of this name, whose
        // calls must not get the document's attributes.
        reply = {QVariant::fromValue(node.documentAttributes)};
    } else if (member == "GrabFocus") {
        // The attempt is recorded even when the node refuses the focus; `focused` then stays as it
        // was.
        actions.append("GrabFocus " + id);
        if (node.takesFocus) focused = id;
        reply = {node.takesFocus};
    } else if (member == "SelectChild") {
        const int index = args.value(0).toInt();
        actions.append(QString("SelectChild %1 %2").arg(id).arg(index));
        // Selecting one child deselects its siblings. An index out of range therefore clears the
        // selection and is answered with false.
        for (int i = 0; i < node.children.size(); ++i)
            nodes[node.children[i]].selected = i == index;
        reply = {index >= 0 && index < node.children.size()};
    } else if (member == "DoAction") {
        actions.append(QString("DoAction %1 %2").arg(id).arg(args.value(0).toInt()));
        reply = {true};
    } else {
        // The error is itself the reply, so the call counts as handled; a caller left without one
        // would wait for its timeout.
        connection.send(message.createErrorReply(QDBusError::UnknownMethod, member));
        return true;
    }
    connection.send(message.createReply(reply));
    return true;
}
