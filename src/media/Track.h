#pragma once

#include <QString>

// What a player is playing now.
struct Track {
    QString title;
    QString artist;
    bool isPlaying = false;

    bool operator==(const Track&) const = default;
};
