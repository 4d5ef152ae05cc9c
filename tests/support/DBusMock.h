#pragma once

#include <QDBusMessage>
#include <QProcess>
#include <QString>
#include <QVariantList>

// A python3-dbusmock template (networkmanager, bluez5, …) serving on the
// session bus, which in a "dbus" test folder is the test's private bus.
class DBusMock {
public:
    // Waits until `service` is on the bus.
    DBusMock(const QString& templateName, const QString& service);
    // An empty object of `interface` at `path` owned by `service`; its
    // methods are added through the mock interface.
    DBusMock(const QString& service, const QString& path, const QString& interface);
    ~DBusMock();

    bool isRunning() const { return m_running; }

    // Calls a method of the template's mock interface on `path`.
    QDBusMessage mock(const QString& path, const QString& method, const QVariantList& args);
    // Calls any method of the mocked service.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& args, int timeoutMs = -1);
    // The arguments of every call of `method` on `path` so far.
    QList<QVariantList> methodCalls(const QString& path, const QString& method);

private:
    void start(const QStringList& arguments);

    QString m_service;
    QProcess m_process;
    bool m_running = false;
};
