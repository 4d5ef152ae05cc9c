#pragma once

#include "platform/SelectedText.h"

// Hands out `selection` as the user's selection.
class FakeSelectedText : public SelectedText {
public:
    std::optional<QString> read() const override { return selection; }
    std::optional<QString> selection;
};
