/*
 * Runs a python-dbusmock process that owns a service name on the session bus, and talks to it over
 * that bus. Both constructors pass their arguments to `start`, which blocks until the name belongs
 * to the new process or the wait fails. `mock` and `methodCalls` both go through `call`, the one
 * place where messages are sent. The destructor ends the process before it waits for the name to
 * be free.
 */
#include "support/DBusMock.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>
#include <cstdio>

#include "support/ChildProcesses.h"

DBusMock::DBusMock(const QString& templateName, const QString& service) : m_service(service) {
    start({"--template", templateName});
}

DBusMock::DBusMock(const QString& service, const QString& path, const QString& interface)
    : m_service(service) {
    start({service, path, interface});
}

void DBusMock::start(const QStringList& arguments) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    // The system interpreter: python3-dbusmock is a Debian package.
    m_process.start("/usr/bin/python3", QStringList{"-m", "dbusmock", "--session"} + arguments);
    auto* bus = QDBusConnection::sessionBus().interface();
    if (!bus) {
        fprintf(stderr, "DBusMock: no session bus for %s\n", qPrintable(m_service));
        return;
    }
    if (!m_process.waitForStarted()) {
        fprintf(stderr, "DBusMock: python3 does not start for %s\n", qPrintable(m_service));
        return;
    }
    // The name's owner must be this process: one that a mock before it had
    // may not be let go by the bus yet.
    m_running = QTest::qWaitFor(
        [&] {
            // A mock that has exited will never own the name: true ends the wait at once instead
            // of after 30 s, and the state check below turns it into a failure.
            if (m_process.state() != QProcess::Running) return true;
            // With no owner the reply is an error and its value 0, so the poll goes on.
            const uint owner = bus->servicePid(m_service).value();
            return owner != 0 && owner == uint(m_process.processId());
        },
        30000);
    m_running = m_running && m_process.state() == QProcess::Running;
    if (!m_running)
        fprintf(stderr, "DBusMock: %s did not come on the bus (is python3-dbusmock installed?)\n",
                qPrintable(m_service));
}

DBusMock::~DBusMock() {
    ChildProcesses::end(m_process);
    // The next mock of the name starts only once the bus has let it go.
    if (auto* bus = QDBusConnection::sessionBus().interface())
        (void)QTest::qWaitFor([&] { return !bus->isServiceRegistered(m_service).value(); }, 10000);
}

QDBusMessage DBusMock::mock(const QString& path, const QString& method, const QVariantList& args) {
    return call(path, "org.freedesktop.DBus.Mock", method, args);
}

QList<QVariantList> DBusMock::methodCalls(const QString& path, const QString& method) {
    const QDBusMessage reply = mock(path, "GetMethodCalls", {method});
    QList<QVariantList> calls;
    if (reply.arguments().isEmpty()) return calls;
    const auto list = reply.arguments().first().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        quint64 time = 0;
        QVariantList args;
        list.beginStructure();
        // Each entry is a structure of a time and the call's arguments; the time has to be read to
        // reach them, then is dropped.
        list >> time >> args;
        list.endStructure();
        // Arguments arrive wrapped in QDBusVariant; unwrapping one level lets a test compare plain
        // values, such as 5 rather than a variant holding 5.
        for (QVariant& arg : args)
            if (arg.userType() == qMetaTypeId<QDBusVariant>())
                arg = arg.value<QDBusVariant>().variant();
        calls << args;
    }
    list.endArray();
    return calls;
}

QDBusMessage DBusMock::call(const QString& path, const QString& interface, const QString& method,
                            const QVariantList& args, int timeoutMs) {
    QDBusMessage message = QDBusMessage::createMethodCall(m_service, path, interface, method);
    message.setArguments(args);
    // QDBus::Block runs no event loop while it waits, so timers and slots of this thread stand
    // still until the reply or the timeout, which comes back as an error message.
    return QDBusConnection::sessionBus().call(message, QDBus::Block, timeoutMs);
}
