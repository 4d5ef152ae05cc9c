#pragma once

#include <memory>

#include "platform/AudioStreams.h"
#include "platform/linux/ProcessTree.h"

class PulseServer;

// The sink inputs of the PulseAudio server (also served by PipeWire), read
// from the subscribed picture of the one connection.
class PulseAudioStreams : public AudioStreams {
public:
    explicit PulseAudioStreams(ProcessTree tree = ProcessTree());
    ~PulseAudioStreams() override;
    QList<PlayingStream> playingStreams() override;

private:
    ProcessTree m_tree;
    std::shared_ptr<PulseServer> m_server;
};
