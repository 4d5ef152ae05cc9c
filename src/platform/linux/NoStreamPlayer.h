#pragma once

#include "platform/StreamPlayer.h"

// Where the stream player's module is missing: every stream fails to open,
// so the radio shows its failure instead of waiting forever.
class NoStreamPlayer : public StreamPlayer {
    Q_OBJECT
public:
    void open(const QUrl& url, float volume) override;
    void close() override {}
    void setVolume(float) override {}
    TimeControl timeControl() const override { return TimeControl::paused; }
};
