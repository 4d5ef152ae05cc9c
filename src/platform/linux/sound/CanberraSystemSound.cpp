#include "platform/linux/sound/CanberraSystemSound.h"

#include <canberra.h>

#include <QHash>

CanberraSystemSound::CanberraSystemSound() : m_queue("brimlet.sounds") {}

// The context is left to the process: destroying it unloads the sound
// driver, whose thread-local data the queue's thread may still hold.
CanberraSystemSound::~CanberraSystemSound() {
    m_queue.drain();
}

std::optional<QString> CanberraSystemSound::eventFor(const QString& name) {
    static const QHash<QString, QString> events{
        {"Glass", "complete"},
        // The alert that tells of a failure (the system beep).
        {"Beep", "bell"},
    };
    const auto found = events.constFind(name);
    if (found == events.cend()) return std::nullopt;
    return *found;
}

void CanberraSystemSound::play(const QString& name) {
    const auto event = eventFor(name);
    if (!event) return;
    m_queue.async([this, id = event->toUtf8()] {
        if (!m_context) {
            if (ca_context_create(&m_context) != CA_SUCCESS) return;
            ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "Brimlet", nullptr);
        }
        // A missing sound or sound server leaves it silent.
        ca_context_play(m_context, 0, CA_PROP_EVENT_ID, id.constData(), nullptr);
    });
}
