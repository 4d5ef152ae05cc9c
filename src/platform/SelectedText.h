#pragma once

#include <QString>
#include <memory>
#include <optional>

// The text the user has selected in the application in front.
class SelectedText {
public:
    virtual ~SelectedText() = default;
    static std::unique_ptr<SelectedText> createDefault();

    // The selection as the application offers it, untrimmed; none when
    // nothing is selected or the selection cannot be read.
    virtual std::optional<QString> read() const = 0;
};
