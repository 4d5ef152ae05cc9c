/*
 * Stands in for the desktop portal's screenshot interface in tests. Both slots pass through one
 * private helper, which records the call, returns a request path and leaves the Response signal to
 * a later turn of the event loop. A test sets `code` and `results` before that turn and reads
 * `method` and `options` after it.
 */
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

inline const QString kPortalPath = "/org/freedesktop/portal/desktop";

// The screenshot portal on a connection of its own to the test's bus: it
// answers every request with `code` and `results` once the call has returned.
class FakeScreenshotPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    FakeScreenshotPortal()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "portal")) {
        // The object goes up before the name is taken, so a caller that sees the name finds the
        // object there.
        m_bus.registerObject(kPortalPath, this, QDBusConnection::ExportScriptableSlots);
        m_bus.registerService("org.freedesktop.portal.Desktop");
    }
    ~FakeScreenshotPortal() override { QDBusConnection::disconnectFromBus("portal"); }

    uint code = 0;
    QVariantMap results;
    QString method;
    QVariantMap options;

public slots:
    Q_SCRIPTABLE QDBusObjectPath Screenshot(const QString&, const QVariantMap& options) {
        return request("Screenshot", options);
    }
    Q_SCRIPTABLE QDBusObjectPath PickColor(const QString&, const QVariantMap& options) {
        return request("PickColor", options);
    }

private:
    QDBusObjectPath request(const QString& name, const QVariantMap& given) {
        method = name;
        options = given;
        // The path follows from the caller's bus name: ":1.42" with the token "t" ends in
        // "/request/1_42/t", so a caller can work it out and listen before it calls.
        QString sender = message().service().mid(1);
        sender.replace('.', '_');
        const QString path =
            kPortalPath + "/request/" + sender + '/' + given.value("handle_token").toString();
        // `code` and `results` are read when the timer fires, not when the call comes in.
        QTimer::singleShot(0, this, [this, path] {
            QDBusMessage response =
                QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response");
            response << code << results;
            m_bus.send(response);
        });
        return QDBusObjectPath(path);
    }

    QDBusConnection m_bus;
};
