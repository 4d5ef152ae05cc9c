#pragma once

#include <QHash>
#include <memory>

#include "platform/AudioOutput.h"
#include "platform/linux/PulseLink.h"
#include "platform/linux/PulseServer.h"

// The default sink of the PulseAudio server (also served by PipeWire),
// followed through the shared connection's subscription, made again when
// the server comes back.
class PulseAudioOutput : public AudioOutput {
    Q_OBJECT
public:
    PulseAudioOutput();
    ~PulseAudioOutput() override;

    void start() override;
    std::optional<OutputDevice> defaultDevice() const override;
    std::optional<float> volume(const QString& device) const override;
    std::optional<bool> isMuted(const QString& device) const override;
    std::optional<float> setVolume(const QString& device, float volume) override;
    bool setMuted(const QString& device, bool muted) override;

private:
    struct Sink {
        OutputDevice device;
        float volume = 0;
        bool muted = false;
        quint8 channels = 0;
    };

    // Takes the connection's picture and announces what changed.
    void refresh();
    // Drops the sinks the server no longer lists; a dropped default sink
    // announces that there is none until the server names another.
    void forgetSinksOtherThan(const QHash<uint32_t, PulseServer::Sink>& present);
    void storeSink(const Sink& sink);
    void storeDefault(const QString& name);

    PulseLink m_link;
    bool m_started = false;
    QString m_default;
    QHash<QString, Sink> m_sinks;
};
