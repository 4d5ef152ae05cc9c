#pragma once

#include <QMap>

#include "platform/AudioOutput.h"

// Output devices in memory. Like a sound server, a write is accepted at once
// and shows in the reads with its change report once the event loop runs;
// `refuseWrites` makes writes fail.
class FakeAudioOutput : public AudioOutput {
    Q_OBJECT
public:
    void start() override {}
    std::optional<OutputDevice> defaultDevice() const override;
    std::optional<float> volume(const QString& device) const override;
    std::optional<bool> isMuted(const QString& device) const override;
    std::optional<float> setVolume(const QString& device, float volume) override;
    bool setMuted(const QString& device, bool muted) override;

    void addDevice(const OutputDevice& device, float volume);
    void makeDefault(const QString& id);
    // A change made elsewhere, such as the desktop's volume control.
    void changeVolume(const QString& id, float volume);
    void changeMuted(const QString& id, bool muted);

    bool refuseWrites = false;

private:
    struct State {
        OutputDevice device;
        float volume = 0;
        bool muted = false;
    };
    QMap<QString, State> m_devices;
    QString m_default;
};
