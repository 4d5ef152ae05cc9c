#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

inline constexpr char kMprisPath[] = "/org/mpris/MediaPlayer2";
inline constexpr char kPlayerInterface[] = "org.mpris.MediaPlayer2.Player";

// A media player speaking MPRIS on a connection of its own to the test's bus.
class FakeMprisPlayer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)

public:
    FakeMprisPlayer(const QString& name, const QString& status, const QVariantMap& metadata)
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)),
          m_name(name),
          m_status(status),
          m_metadata(metadata) {
        m_bus.registerObject(
            kMprisPath, this,
            QDBusConnection::ExportAllProperties | QDBusConnection::ExportScriptableSlots);
        m_bus.registerService("org.mpris.MediaPlayer2." + name);
    }
    ~FakeMprisPlayer() override { QDBusConnection::disconnectFromBus(m_name); }

    QString playbackStatus() const { return m_status; }
    QVariantMap metadata() const { return m_metadata; }

    void change(const QString& status) {
        m_status = status;
        QDBusMessage signal = QDBusMessage::createSignal(
            kMprisPath, "org.freedesktop.DBus.Properties", "PropertiesChanged");
        signal << QString(kPlayerInterface) << QVariantMap{{"PlaybackStatus", status}}
               << QStringList();
        m_bus.send(signal);
    }

    QStringList calls;

public slots:
    Q_SCRIPTABLE void PlayPause() { calls << "PlayPause"; }
    Q_SCRIPTABLE void Next() { calls << "Next"; }
    Q_SCRIPTABLE void Previous() { calls << "Previous"; }

private:
    QDBusConnection m_bus;
    QString m_name;
    QString m_status;
    QVariantMap m_metadata;
};
