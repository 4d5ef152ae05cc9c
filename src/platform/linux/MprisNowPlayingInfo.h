#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QStringList>

#include "platform/NowPlayingInfo.h"

// Now playing from the media players on the session bus that speak MPRIS
// ("org.mpris.MediaPlayer2.*"): their playback status and track metadata,
// followed through their property-change signals.
class MprisNowPlayingInfo : public NowPlayingInfo {
    Q_OBJECT
public:
    explicit MprisNowPlayingInfo(QDBusConnection bus);

    void startWatching() override;
    std::optional<NowPlayingItem> current() const override;
    void previous() override;
    void playPause() override;
    void next() override;

private slots:
    void onNames(const QDBusMessage& reply);
    void onNameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);
    void onPropertiesChanged(const QDBusMessage& message);

private:
    struct Player {
        QString status;  // "Playing", "Paused" or "Stopped"
        NowPlayingItem item;
        bool hasTrack = false;
    };

    void addPlayer(const QString& owner);
    void apply(const QString& owner, const QVariantMap& properties);
    // The bus name of the player whose track shows.
    QString currentOwner() const;
    void command(const QString& method);

    QDBusConnection m_bus;
    bool m_watching = false;
    QHash<QString, Player> m_players;  // by unique bus name
    QStringList m_order;               // unique names, first seen first
};
