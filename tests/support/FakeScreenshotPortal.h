#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

inline const QString kPortalService = "org.freedesktop.portal.Desktop";
inline const QString kPortalPath = "/org/freedesktop/portal/desktop";

// The desktop portal on a connection of its own to the test's bus, holding
// the portal's name while it lives.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    // The name is free for the next portal once this one has gone.
    ~FakePortal() override {
        m_bus.unregisterService(kPortalService);
        QDBusConnection::disconnectFromBus("portal");
    }

protected:
    FakePortal() : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "portal")) {}
    void serve() {
        m_bus.registerObject(
            kPortalPath, this,
            QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableProperties);
        m_bus.registerService(kPortalService);
    }

    QDBusConnection m_bus;
};

// The screenshot portal: it answers every request with `code` (0 done, 1
// cancelled by the user, 2 failed, as the GTK back end does outside GNOME)
// and `results` once the call has returned.
class FakeScreenshotPortal : public FakePortal {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
    // The picker came with version 2.
    Q_PROPERTY(uint version MEMBER version SCRIPTABLE true)
public:
    FakeScreenshotPortal() { serve(); }

    uint version = 2;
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
        QString sender = message().service().mid(1);
        sender.replace('.', '_');
        const QString path =
            kPortalPath + "/request/" + sender + '/' + given.value("handle_token").toString();
        QTimer::singleShot(0, this, [this, path] {
            QDBusMessage response =
                QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response");
            response << code << results;
            m_bus.send(response);
        });
        return QDBusObjectPath(path);
    }
};

// A portal whose back ends have no screenshot tool: it offers other
// interfaces only.
class FakePortalWithoutScreenshot : public FakePortal {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    FakePortalWithoutScreenshot() { serve(); }

public slots:
    Q_SCRIPTABLE QVariantMap ReadAll(const QStringList&) { return {}; }
};
