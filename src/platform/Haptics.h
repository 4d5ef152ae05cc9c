#pragma once

#include <memory>

// Short feedback through the pointing device, where it has an actuator.
class Haptics {
public:
    enum class Pattern { Generic, Alignment, LevelChange };

    virtual ~Haptics() = default;
    static std::unique_ptr<Haptics> createDefault();

    virtual bool isAvailable() const = 0;
    // Plays the pattern at once; does nothing where no actuator exists.
    virtual void perform(Pattern pattern) = 0;
};
