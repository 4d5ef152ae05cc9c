#pragma once

#include "platform/NowPlayingInfo.h"

// Now playing as the test sets it; records the commands it is given.
class FakeNowPlayingInfo : public NowPlayingInfo {
    Q_OBJECT
public:
    void startWatching() override { watching = true; }
    std::optional<NowPlayingItem> current() const override { return item; }
    void previous() override { commands << "previous"; }
    void playPause() override { commands << "playPause"; }
    void next() override { commands << "next"; }

    void set(const std::optional<NowPlayingItem>& value) {
        item = value;
        emit changed();
    }

    bool watching = false;
    std::optional<NowPlayingItem> item;
    QStringList commands;
};
