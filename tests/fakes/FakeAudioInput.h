#pragma once

#include <QMutex>

#include "platform/AudioInput.h"

// Recording processes and a default input set by the test; every change
// is announced, as the sound server does. Thread-safe: the services ask
// from their worker queues.
class FakeAudioInput : public AudioInput {
public:
    void startWatching() override {}
    QList<RecordingProcess> recordingProcesses() override;
    std::optional<InputDeviceState> defaultInput() override;
    bool setDefaultInputMuted(bool muted) override;
    bool setDefaultInputVolume(float volume) override;

    void setRecording(const QList<RecordingProcess>& processes);
    void setInput(std::optional<InputDeviceState> input);
    std::optional<InputDeviceState> input() const;

private:
    mutable QMutex m_mutex;
    QList<RecordingProcess> m_recording;
    std::optional<InputDeviceState> m_input;
};
