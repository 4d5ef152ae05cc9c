#pragma once

#include "platform/AudioInput.h"
#include "platform/linux/ProcessTree.h"
#include "platform/linux/PulseLink.h"

// Recording streams are the server's source outputs that read a real input
// (not the monitor of an output) and are not paused; the default input is the
// server's default source. Both are read from the shared connection's
// picture, which its subscription keeps current.
class PulseAudioInput : public AudioInput {
    Q_OBJECT
public:
    explicit PulseAudioInput(ProcessTree tree = ProcessTree());
    ~PulseAudioInput() override;

    void startWatching() override;
    QList<RecordingProcess> recordingProcesses() override;
    std::optional<InputDeviceState> defaultInput() override;
    bool setDefaultInputMuted(bool muted) override;
    bool setDefaultInputVolume(float volume) override;

private:
    ProcessTree m_tree;
    PulseLink m_link;
};
