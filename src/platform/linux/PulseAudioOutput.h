#pragma once

#include <QHash>

#include "platform/AudioOutput.h"

struct pa_context;
struct pa_server_info;
struct pa_sink_info;
struct pa_threaded_mainloop;

// The default sink of the PulseAudio server (also served by PipeWire),
// followed through a subscription on the server connection's own thread.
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

    // On the connection's thread: ask, and hand the answers to the main thread.
    static void onState(pa_context* context, void* self);
    static void onEvent(pa_context* context, int event, uint32_t index, void* self);
    static void onServer(pa_context* context, const pa_server_info* info, void* self);
    static void onSink(pa_context* context, const pa_sink_info* info, int eol, void* self);
    // On the main thread.
    void storeSink(const Sink& sink);
    void storeDefault(const QString& name);

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    QString m_default;
    QHash<QString, Sink> m_sinks;
};
