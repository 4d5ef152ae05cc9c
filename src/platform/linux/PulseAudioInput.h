#pragma once

#include <memory>

#include "platform/AudioInput.h"
#include "platform/linux/ProcessTree.h"

class PulseServer;

// Recording streams are the server's source outputs that read a real input
// (not the monitor of an output) and are not paused; the default input is the
// server's default source. Both are read from the shared connection's
// picture, which its subscription keeps current.
class PulseAudioInput : public AudioInput {
public:
    explicit PulseAudioInput(ProcessTree tree = ProcessTree());
    ~PulseAudioInput() override;

    QList<RecordingProcess> recordingProcesses() override;
    std::optional<InputDeviceState> defaultInput() override;
    bool setDefaultInputMuted(bool muted) override;
    bool setDefaultInputVolume(float volume) override;

private:
    // The connection, made on first use and again once it broke.
    PulseServer& server();

    ProcessTree m_tree;
    std::shared_ptr<PulseServer> m_server;
};
