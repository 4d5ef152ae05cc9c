#pragma once

#include <QString>

// The image editor's front document, as last read.
struct DocumentInfo {
    QString name;     // "" when the editor gave none
    int width = 0;    // pixels
    int height = 0;   // pixels
    int ppi = 0;      // rounded; 0 when the editor does not say
    QString profile;  // colour profile name; "" when the editor gave none

    bool operator==(const DocumentInfo&) const = default;

    // Longest name and profile kept; an editor's answer is outside input.
    static constexpr int kMaxText = 256;
    // Largest side and resolution taken as real.
    static constexpr int kMaxSide = 524288;
    static constexpr int kMaxPpi = 65536;
};
