#pragma once

#include "platform/SelectedText.h"

// On X11 every application publishes what is selected in it as the PRIMARY
// selection, whichever of its widgets holds the selection.
class PrimarySelection : public SelectedText {
public:
    std::optional<QString> read() const override;
};
