/*
 * Plays the desktop's file chooser on the session bus, so that a test can script the answer and
 * inspect what was asked. The test sets code and uris; OpenFile then stores the title and options
 * it was given and hands back a request path, and a Response signal on that path follows from the
 * event loop. The fake's thread must therefore run an event loop for the answer to go out.
 */
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

inline const QString kFileChooserPortalPath = "/org/freedesktop/portal/desktop";

// The file chooser portal on a connection of its own to the test's bus: it
// answers every request with `code` and `uris` once the call has returned.
class FakeFileChooserPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
    // Opening on a given folder came with version 4.
    Q_PROPERTY(uint version MEMBER version SCRIPTABLE true)
public:
    explicit FakeFileChooserPortal(uint version = 4)
        : version(version),
          m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "chooser")) {
        m_bus.registerObject(
            kFileChooserPortalPath, this,
            QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableProperties);
        m_bus.registerService("org.freedesktop.portal.Desktop");
    }
    ~FakeFileChooserPortal() override {
        m_bus.unregisterService("org.freedesktop.portal.Desktop");
        QDBusConnection::disconnectFromBus("chooser");
    }

    uint version;
    uint code = 0;
    QStringList uris;
    QString title;
    QVariantMap options;
    int calls = 0;

public slots:
    Q_SCRIPTABLE QDBusObjectPath OpenFile(const QString&, const QString& given,
                                          const QVariantMap& asked) {
        title = given;
        options = asked;
        ++calls;
        // A caller at :1.42 becomes 1_42, so with the token t1 the path ends in /request/1_42/t1,
        // which the caller can work out and listen on before it calls.
        QString sender = message().service().mid(1);
        sender.replace('.', '_');
        const QString path = kFileChooserPortalPath + "/request/" + sender + '/' +
                             asked.value("handle_token").toString();
        // The lambda reads code and uris when the timer fires, not at the call. With this as
        // context, destroying the fake first cancels the answer.
        QTimer::singleShot(0, this, [this, path] {
            QDBusMessage response =
                QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response");
            response << code << QVariantMap{{"uris", uris}};
            m_bus.send(response);
        });
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection m_bus;
};
