#pragma once

#include <QString>
#include <optional>

// The display server the windows go to, checked before anything is drawn.
class DisplayServer {
public:
    // One line in Polish saying which X11 display cannot be reached, or none
    // when the windows can be shown (or go to another platform, as in tests).
    static std::optional<QString> problem();
};
