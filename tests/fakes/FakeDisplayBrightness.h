#pragma once

#include "platform/DisplayBrightness.h"

// A built-in panel in memory (none while `hasPanel` is false); writes land at once.
class FakeDisplayBrightness : public DisplayBrightness {
public:
    std::optional<QString> builtInDisplay() const override {
        return hasPanel ? std::optional<QString>("panel") : std::nullopt;
    }
    std::optional<float> brightness(const QString&) const override {
        return readable ? std::optional<float>(level) : std::nullopt;
    }
    void setBrightness(const QString&, float value) override {
        level = value;
        ++writes;
    }

    bool hasPanel = true;
    bool readable = true;
    float level = 0.5f;
    int writes = 0;
};
