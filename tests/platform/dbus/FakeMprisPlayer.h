/*
 * Puts a scripted media player on the session bus, for tests of code that finds, watches and
 * controls players. One object path carries two interfaces: the player's own, and the
 * application's through an adaptor. Callers read the state as properties, change() announces a new
 * status, and the control slots merely log their names without touching that state. A test that
 * wants PlayPause to have an effect must call change() itself.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

inline constexpr char kMprisPath[] = "/org/mpris/MediaPlayer2";
inline constexpr char kPlayerInterface[] = "org.mpris.MediaPlayer2.Player";

// The player's application, as MPRIS names it.
class FakeMprisRoot : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
public:
    FakeMprisRoot(QObject* parent, QString identity, QString desktopEntry)
        : QDBusAbstractAdaptor(parent),
          m_identity(std::move(identity)),
          m_desktopEntry(std::move(desktopEntry)) {}
    QString identity() const { return m_identity; }
    QString desktopEntry() const { return m_desktopEntry; }

private:
    QString m_identity;
    QString m_desktopEntry;
};

// A media player speaking MPRIS on a connection of its own to the test's bus
// (or on a given one).
class FakeMprisPlayer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double Rate READ rate)

public:
    FakeMprisPlayer(const QString& name, const QString& status, const QVariantMap& metadata,
                    const QString& desktopEntry = {})
        : FakeMprisPlayer(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name), name,
                          status, metadata, desktopEntry) {
        // Set after the delegated constructor has finished, as that one leaves the flag false; it
        // tells the destructor which way to clean up.
        m_ownConnection = true;
    }
    FakeMprisPlayer(QDBusConnection bus, const QString& name, const QString& status,
                    const QVariantMap& metadata, const QString& desktopEntry = {})
        : m_bus(std::move(bus)), m_name(name), m_status(status), m_metadata(metadata) {
        // The parent owns the adaptor and deletes it. It exists before registerObject so that
        // ExportAdaptors publishes it on the same path.
        new FakeMprisRoot(this, name + " player", desktopEntry);
        m_bus.registerObject(kMprisPath, this,
                             QDBusConnection::ExportAllProperties |
                                 QDBusConnection::ExportScriptableSlots |
                                 QDBusConnection::ExportAdaptors);
        m_bus.registerService("org.mpris.MediaPlayer2." + name);
    }
    ~FakeMprisPlayer() override {
        // A connection opened here is simply dropped by name. A given one lives on with its owner,
        // so the service name and the object path are taken off it one by one.
        if (m_ownConnection) {
            QDBusConnection::disconnectFromBus(m_name);
        } else {
            m_bus.unregisterService("org.mpris.MediaPlayer2." + m_name);
            m_bus.unregisterObject(kMprisPath);
        }
    }

    QString playbackStatus() const { return m_status; }
    QVariantMap metadata() const { return m_metadata; }
    qlonglong position() const { return positionMicros; }
    double rate() const { return playbackRate; }

    void change(const QString& status) {
        // Stored before the signal goes out, so a listener that reads PlaybackStatus back gets the
        // new value.
        m_status = status;
        QDBusMessage signal = QDBusMessage::createSignal(
            kMprisPath, "org.freedesktop.DBus.Properties", "PropertiesChanged");
        // The arguments are the interface, the changed values and the names of invalidated
        // properties, here none. change("Paused") thus sends PlaybackStatus = "Paused" and nothing
        // about metadata, position or rate.
        signal << QString(kPlayerInterface) << QVariantMap{{"PlaybackStatus", status}}
               << QStringList();
        m_bus.send(signal);
    }

    // Holds the control calls in order of arrival, repeats included: Next twice gives "Next",
    // "Next".
    QStringList calls;
    // In microseconds, so 1500000 is 1.5 s. It doesn't advance by itself, and setting it sends no
    // signal.
    qlonglong positionMicros = 0;
    double playbackRate = 1.0;

public slots:
    Q_SCRIPTABLE void PlayPause() { calls << "PlayPause"; }
    Q_SCRIPTABLE void Next() { calls << "Next"; }
    Q_SCRIPTABLE void Previous() { calls << "Previous"; }

private:
    QDBusConnection m_bus;
    QString m_name;
    QString m_status;
    QVariantMap m_metadata;
    bool m_ownConnection = false;
};
