#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QHash>
#include <QMutex>
#include <QVariantList>
#include <algorithm>
#include <functional>
#include <optional>

// One message on the bus: a signal when `service` is empty, else a call of a
// method of that service.
struct BusMessage {
    QString path;
    QString interface;
    QString member;
    QVariantList body;
    QString service = {};
};

// The pieces the surfaces' bodies are made of.
namespace bus {

inline const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
inline const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");

QVariant path(const QString& path);
QVariant variant(const QVariant& value);
// A service's "PropertiesChanged" of `changed` on `object`'s `interface`.
BusMessage propertiesChanged(const QString& object, const QString& interface,
                             const QVariantMap& changed);

}  // namespace bus

// A structure of two integers, "(ii)": a type no surface here expects.
struct IntPair {
    int first = 0;
    int second = 0;
};
Q_DECLARE_METATYPE(IntPair)
QDBusArgument& operator<<(QDBusArgument& argument, const IntPair& pair);
const QDBusArgument& operator>>(const QDBusArgument& argument, IntPair& pair);

// The container types the surfaces speak, known to QtDBus.
void registerBusTypes();

// The D-Bus signature of one argument.
QString signatureOf(const QVariant& value);

// Bodies a careless or hostile program may send where `valid` belongs: no
// arguments, one too few, one too many, each argument in turn of every other
// type, the values inside its dictionaries and variants of other types, and
// its texts and containers empty and huge.
QList<QVariantList> hostileBodies(const QVariantList& valid);

// Counts the marks a peer posts to the test's own connection.
class FlushMarks : public QObject {
    Q_OBJECT
public:
    uint seen = 0;
public slots:
    void marked(uint serial) { seen = std::max(seen, serial); }
};

// A program of the session on a connection of its own: it may own the bus
// names of a service, answers that service's calls on every path with the
// bodies it is given, and posts signals and calls methods.
class HostilePeer : public QDBusVirtualObject {
public:
    // Makes the answer's follow-up from the call it answers, if any: the
    // signal a service sends once it has answered.
    using FollowUp = std::function<std::optional<BusMessage>(const QDBusMessage& call)>;

    explicit HostilePeer(const QString& connectionName);
    ~HostilePeer() override;

    enum Owning {
        IfFree,     // takes a name nobody holds
        Replacing,  // takes it from its owner, where the owner allows it
    };
    bool own(const QString& name, Owning how = IfFree);
    QString uniqueName() const { return m_bus.baseService(); }
    // Answers "interface.member" with `body` from now on; "*" stands for
    // every method not named.
    void answer(const QString& method, const QVariantList& body, FollowUp then = {});
    // How many calls of "interface.member" it has answered.
    int answered(const QString& method) const;
    void send(const BusMessage& message);
    // Calls and waits for the answer: a reply, an error, or an invalid
    // message when none came.
    QDBusMessage call(const BusMessage& message);
    // Returns once everything this peer sent so far has been handled by the
    // test's own connection: a bus delivers one sender's messages in order.
    void flush();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    struct Answer {
        QVariantList body;
        FollowUp then;
    };

    QDBusConnection m_bus;
    FlushMarks m_marks;
    uint m_lastMark = 0;
    mutable QMutex m_lock;
    QHash<QString, Answer> m_answers;
    QHash<QString, int> m_answered;
};

QDBusMessage toMessage(const BusMessage& message);
