#pragma once

#include <QDBusConnection>

#include "platform/NowPlayingInfo.h"

// The media players on the session bus that speak MPRIS
// ("org.mpris.MediaPlayer2.*"), asked afresh on each reading; their
// property-change signals and arrivals tell when to read again.
class MprisNowPlayingInfo : public NowPlayingInfo {
    Q_OBJECT
public:
    explicit MprisNowPlayingInfo(QDBusConnection bus);

    void startWatching() override;
    NowPlayingPlayers players() override;
    void send(const QString& player, Command command) override;

private slots:
    void onNameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);
    void onPropertiesChanged(const QString& interface);

private:
    QDBusConnection m_bus;
    bool m_watching = false;
};
