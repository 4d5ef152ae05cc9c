#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the pet's mood rule reads of the machine at one moment.
struct MoodInputs {
    struct Battery {
        bool onAC = false;
        int percent = 0;
    };

    std::optional<QString> debugPet;     // "debugPet", when stored
    std::optional<Battery> battery;      // none without an internal battery
    bool fullScreen = false;             // the front window is full screen
    std::optional<QString> frontAppId;   // the front application's id, when it has one
    QStringList playingAppIds;           // applications making sound now
    bool trackPlaying = false;           // the now-playing track exists and plays
    double cpu = 0;                      // processor load, 0 to 1
    std::optional<double> sinceKeyDown;  // seconds since the last key press, when known
    std::optional<double> sinceInput;    // seconds since any input, when known
    int hour = 12;                       // hour of the local time, 0 to 23
};
