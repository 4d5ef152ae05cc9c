#include "media/RadioService.h"

#include "platform/ServiceRegistry.h"

RadioService& RadioService::shared() {
    return ServiceRegistry::get<RadioService>();
}

void RadioService::setPlaying(bool playing) {
    if (m_playing == playing) return;
    m_playing = playing;
    emit playingChanged();
}

void RadioService::setBuffering(bool buffering) {
    if (m_buffering == buffering) return;
    m_buffering = buffering;
    emit bufferingChanged();
}
