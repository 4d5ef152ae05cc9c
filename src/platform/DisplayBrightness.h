#pragma once

#include <QString>
#include <memory>
#include <optional>

// The brightness of the built-in panel's backlight, 0…1.
class DisplayBrightness {
public:
    virtual ~DisplayBrightness() = default;
    static std::unique_ptr<DisplayBrightness> createDefault();

    // The backlight of the built-in panel, or none on a machine without one.
    virtual std::optional<QString> builtInDisplay() const = 0;
    // None when the level cannot be read.
    virtual std::optional<float> brightness(const QString& display) const = 0;
    // Asks for `brightness` without waiting; a refused request changes nothing.
    virtual void setBrightness(const QString& display, float brightness) = 0;
};
