/*
 * Derives malformed D-Bus bodies from valid ones and runs a bus peer that can answer, signal or
 * call with them. hostileBodies varies one argument at a time through hostileValues, which
 * descends into dictionaries and variants. Incoming calls are looked up by "interface.member" in a
 * table of prepared answers, and m_lock guards that table and the counts of answered calls.
 * registerBusTypes has to run before bodies are built or sent, as the signatures of the custom
 * types come from it.
 */
#include "support/HostilePeer.h"

#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusVariant>
#include <QMutexLocker>
#include <QTest>

namespace {

const QString kMarkPath = QStringLiteral("/com/quillfen/HostilePeer");
const QString kMarkInterface = QStringLiteral("com.quillfen.HostilePeer");
// Bounds, in milliseconds, the wait for a reply and the wait for a mark.
constexpr int kWaitMs = 10000;
// Far past any text or list a service of the desktop sends.
constexpr int kHugeText = 1 << 20;
constexpr int kHugeCount = 50000;

using StringMap = QMap<QString, QString>;
using MapOfMaps = QMap<QString, QVariantMap>;

// Thirteen values, each of a different D-Bus signature; hostileValues leaves out the one whose
// signature equals that of the value it replaces.
QList<QVariant> ofOtherTypes() {
    return {7,
            QString("x"),
            true,
            2.5,
            QStringList{"a"},
            QVariant::fromValue(QDBusObjectPath("/x")),
            QVariant::fromValue(QList<int>{1, 2}),
            QVariant::fromValue(QList<QByteArray>{"a"}),
            QVariant::fromValue(StringMap{{"a", "b"}}),
            QVariantMap{{"a", 1}},
            QVariant::fromValue(MapOfMaps{{"a", {{"b", 1}}}}),
            QVariant::fromValue(IntPair{1, 2}),
            QVariant::fromValue(QDBusVariant(QVariant::fromValue(StringMap{{"a", "b"}})))};
}

template <class Map>
Map hugeMap(const typename Map::mapped_type& value) {
    Map map;
    // The numbered keys, k0 to k49999, are distinct, so no insert overwrites another.
    for (int i = 0; i < kHugeCount; ++i) map.insert(QString("k%1").arg(i), value);
    return map;
}

// Values of the same type as `valid` that a reader still has to survive.
QList<QVariant> emptyAndHuge(const QVariant& valid) {
    const QMetaType type = valid.metaType();
    if (type == QMetaType::fromType<QString>()) return {QString(), QString(kHugeText, 'x')};
    if (type == QMetaType::fromType<QStringList>())
        return {QStringList(), QStringList(kHugeCount, "x")};
    if (type == QMetaType::fromType<QByteArray>())
        return {QByteArray(), QByteArray(kHugeText, 'x')};
    if (type == QMetaType::fromType<QVariantMap>())
        return {QVariantMap(), hugeMap<QVariantMap>(QString("x"))};
    if (type == QMetaType::fromType<MapOfMaps>())
        return {QVariant::fromValue(MapOfMaps()),
                QVariant::fromValue(hugeMap<MapOfMaps>({{"x", 1}}))};
    if (type == QMetaType::fromType<QList<QByteArray>>())
        return {QVariant::fromValue(QList<QByteArray>()),
                QVariant::fromValue(QList<QByteArray>(kHugeCount, "x"))};
    // Numbers, booleans and object paths have no empty or huge form here, and a variant's content
    // is varied by hostileValues instead.
    return {};
}

// Declared ahead because it and withHostileEntries call each other, going one level deeper into
// the value each time.
QList<QVariant> hostileValues(const QVariant& valid);

// The dictionary with one value at a time made hostile.
template <class Map>
QList<QVariant> withHostileEntries(const Map& map) {
    QList<QVariant> out;
    for (auto it = map.begin(); it != map.end(); ++it) {
        for (const QVariant& value : hostileValues(QVariant::fromValue(it.value()))) {
            // An entry of a QVariantMap can hold a value of any type. The entries of a MapOfMaps
            // must stay QVariantMaps, so there the values of other types are dropped and only the
            // empty, huge and inwardly altered maps remain.
            if constexpr (std::is_same_v<typename Map::mapped_type, QVariant>) {
                Map changed = map;
                changed[it.key()] = value;
                out << QVariant::fromValue(changed);
            } else if (value.metaType() == QMetaType::fromType<typename Map::mapped_type>()) {
                Map changed = map;
                changed[it.key()] = value.value<typename Map::mapped_type>();
                out << QVariant::fromValue(changed);
            }
        }
    }
    return out;
}

// Everything that may stand where `valid` does.
QList<QVariant> hostileValues(const QVariant& valid) {
    const QString signature = signatureOf(valid);
    QList<QVariant> out;
    // Compared by signature and not by C++ type, since the signature is what a receiver sees on
    // the bus.
    for (const QVariant& value : ofOtherTypes())
        if (signatureOf(value) != signature) out << value;
    out << emptyAndHuge(valid);
    const QMetaType type = valid.metaType();
    if (type == QMetaType::fromType<QVariantMap>()) out << withHostileEntries(valid.toMap());
    if (type == QMetaType::fromType<MapOfMaps>())
        out << withHostileEntries(valid.value<MapOfMaps>());
    // The argument itself keeps the signature "v"; only what it wraps changes.
    if (type == QMetaType::fromType<QDBusVariant>())
        for (const QVariant& inner : hostileValues(valid.value<QDBusVariant>().variant()))
            out << QVariant::fromValue(QDBusVariant(inner));
    return out;
}

}  // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const IntPair& pair) {
    argument.beginStructure();
    argument << pair.first << pair.second;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, IntPair& pair) {
    argument.beginStructure();
    argument >> pair.first >> pair.second;
    argument.endStructure();
    return argument;
}

// Without this QtDBus has no signature for IntPair or the nested maps and cannot marshal them.
void registerBusTypes() {
    qDBusRegisterMetaType<IntPair>();
    qDBusRegisterMetaType<StringMap>();
    qDBusRegisterMetaType<MapOfMaps>();
    qDBusRegisterMetaType<QMap<QDBusObjectPath, MapOfMaps>>();
    qDBusRegisterMetaType<QList<QByteArray>>();
    qDBusRegisterMetaType<QList<QDBusObjectPath>>();
}

QString signatureOf(const QVariant& value) {
    // A received value that QtDBus has not unpacked carries its own signature, which its meta type
    // alone does not tell.
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return value.value<QDBusArgument>().currentSignature();
    return QString::fromLatin1(QDBusMetaType::typeToSignature(value.metaType()));
}

// For one QString argument this gives 16 bodies: the empty one, the one with an extra argument, 12
// of other types, and the empty and the huge text. Dropping the last argument is tried only from
// two arguments up, as with one it would repeat the empty body.
QList<QVariantList> hostileBodies(const QVariantList& valid) {
    QList<QVariantList> bodies;
    if (!valid.isEmpty()) bodies << QVariantList();
    if (valid.size() > 1) bodies << valid.mid(0, valid.size() - 1);
    bodies << valid + QVariantList{QString("one too many")};
    for (qsizetype i = 0; i < valid.size(); ++i) {
        for (const QVariant& value : hostileValues(valid[i])) {
            QVariantList body = valid;
            body[i] = value;
            bodies << body;
        }
    }
    return bodies;
}

QDBusMessage toMessage(const BusMessage& message) {
    QDBusMessage out =
        message.service.isEmpty()
            ? QDBusMessage::createSignal(message.path, message.interface, message.member)
            : QDBusMessage::createMethodCall(message.service, message.path, message.interface,
                                             message.member);
    out.setArguments(message.body);
    return out;
}

HostilePeer::HostilePeer(const QString& connectionName)
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName)) {
    // SubPath on "/" brings calls on every object path to handleMessage.
    m_bus.registerVirtualObject("/", this, QDBusConnection::SubPath);
    // Bound to this peer's unique name, so that the marks of another peer are not counted as its
    // own.
    QDBusConnection::sessionBus().connect(uniqueName(), kMarkPath, kMarkInterface, "Mark", "u",
                                          &m_marks, SLOT(marked(uint)));
}

HostilePeer::~HostilePeer() {
    // Taken off its paths first, so that no call reaches the object during teardown; the next line
    // frees the connection name for a later peer.
    m_bus.unregisterObject("/", QDBusConnection::UnregisterTree);
    QDBusConnection::disconnectFromBus(m_bus.name());
}

bool HostilePeer::own(const QString& name, Owning how) {
    if (how == IfFree) return m_bus.registerService(name);
    // Fails without queueing for the name when its owner does not allow replacement. Once taken,
    // the name cannot be replaced by others in turn.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_bus.interface()->registerService(name, QDBusConnectionInterface::ReplaceExistingService,
                                           QDBusConnectionInterface::DontAllowReplacement);
    return reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
}

void HostilePeer::answer(const QString& method, const QVariantList& body, FollowUp then) {
    QMutexLocker locker(&m_lock);
    // A second answer for the same method replaces the first, follow-up included.
    m_answers.insert(method, {body, std::move(then)});
}

// Calls answered through "*" are counted under their own "interface.member"; a method not answered
// yet gives 0.
int HostilePeer::answered(const QString& method) const {
    QMutexLocker locker(&m_lock);
    return m_answered.value(method);
}

void HostilePeer::send(const BusMessage& message) {
    m_bus.send(toMessage(message));
}

QDBusMessage HostilePeer::call(const BusMessage& message) {
    // The wait runs the event loop, so that a callee living on this same thread can still answer;
    // a blocking call would stall it until the timeout.
    QDBusPendingCallWatcher reply(m_bus.asyncCall(toMessage(message), kWaitMs));
    if (!QTest::qWaitFor([&] { return reply.isFinished(); }, kWaitMs)) return {};
    return reply.reply();
}

void HostilePeer::flush() {
    QDBusMessage mark = QDBusMessage::createSignal(kMarkPath, kMarkInterface, "Mark");
    // Serials only grow, so a late mark cannot end a later wait: with mark 2 awaited, the arrival
    // of mark 1 leaves `seen` at 1.
    mark << ++m_lastMark;
    m_bus.send(mark);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_marks.seen >= m_lastMark; }, kWaitMs))
        << "the test's connection never heard this peer's mark";
}

QString HostilePeer::introspect(const QString&) const {
    return {};
}

bool HostilePeer::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    const QString method = message.interface() + '.' + message.member();
    Answer answer;
    {
        // The answer is copied out and the lock released before the follow-up runs: the mutex is
        // not recursive, and a follow-up that called answer() would deadlock.
        QMutexLocker locker(&m_lock);
        auto it = m_answers.constFind(method);
        // An exact name wins over "*"; with neither, returning false hands the call back to
        // QtDBus.
        if (it == m_answers.constEnd()) it = m_answers.constFind(QStringLiteral("*"));
        if (it == m_answers.constEnd()) return false;
        answer = *it;
    }
    connection.send(message.createReply(answer.body));
    if (answer.then)
        if (const auto followUp = answer.then(message)) connection.send(toMessage(*followUp));
    // Counted last, so once answered() has risen the reply and any follow-up are already sent, and
    // a flush() after that covers both.
    QMutexLocker locker(&m_lock);
    ++m_answered[method];
    return true;
}

namespace bus {

QVariant path(const QString& path) {
    return QVariant::fromValue(QDBusObjectPath(path));
}

QVariant variant(const QVariant& value) {
    return QVariant::fromValue(QDBusVariant(value));
}

BusMessage propertiesChanged(const QString& object, const QString& interface,
                             const QVariantMap& changed) {
    // The empty list is the signal's third argument, the invalidated properties; `service` stays
    // empty, which makes the message a signal.
    return {object, kProperties, "PropertiesChanged", {interface, changed, QStringList()}};
}

}  // namespace bus
