#pragma once

#include "platform/AudioStreams.h"
#include "platform/linux/ProcessTree.h"
#include "platform/linux/PulseLink.h"

// The sink inputs of the PulseAudio server (also served by PipeWire), read
// from the subscribed picture of the one connection.
class PulseAudioStreams : public AudioStreams {
    Q_OBJECT
public:
    explicit PulseAudioStreams(ProcessTree tree = ProcessTree());
    ~PulseAudioStreams() override;

    void startWatching() override;
    QList<PlayingStream> playingStreams() override;

private:
    ProcessTree m_tree;
    PulseLink m_link;
};
