#pragma once

#include "platform/AudioInput.h"
#include "platform/linux/ProcessTree.h"

// Recording streams are the server's source outputs that read a real input
// (not the monitor of an output) and are not paused; the default input is the
// server's default source.
class PulseAudioInput : public AudioInput {
public:
    explicit PulseAudioInput(ProcessTree tree = ProcessTree());

    QList<RecordingProcess> recordingProcesses() override;
    std::optional<InputDeviceState> defaultInput() override;
    bool setDefaultInputMuted(bool muted) override;
    bool setDefaultInputVolume(float volume) override;

private:
    ProcessTree m_tree;
};
