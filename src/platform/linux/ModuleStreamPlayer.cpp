/*
 * Forwards calls to a player that the first open() makes through player(); close(), setVolume()
 * and timeControl() never make one.
 */
#include "platform/linux/ModuleStreamPlayer.h"

ModuleStreamPlayer::ModuleStreamPlayer(Make make) : m_make(std::move(make)) {}

ModuleStreamPlayer::~ModuleStreamPlayer() = default;

StreamPlayer& ModuleStreamPlayer::player() {
    if (!m_player) {
        m_player = m_make();
        // Connected before open() reaches the new player, so signals raised during that first open
        // are passed on too.
        connect(m_player.get(), &StreamPlayer::timeControlChanged, this,
                &StreamPlayer::timeControlChanged);
        connect(m_player.get(), &StreamPlayer::failed, this, &StreamPlayer::failed);
        connect(m_player.get(), &StreamPlayer::metadataReceived, this,
                &StreamPlayer::metadataReceived);
    }
    return *m_player;
}

void ModuleStreamPlayer::open(const QUrl& url, float volume) {
    player().open(url, volume);
}

void ModuleStreamPlayer::close() {
    if (m_player) m_player->close();
}

void ModuleStreamPlayer::setVolume(float volume) {
    // A volume set before the first open is dropped: open() brings its own.
    if (m_player) m_player->setVolume(volume);
}

StreamPlayer::TimeControl ModuleStreamPlayer::timeControl() const {
    return m_player ? m_player->timeControl() : TimeControl::paused;
}
