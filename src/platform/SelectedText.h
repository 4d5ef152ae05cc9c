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
    // nothing is selected or the selection cannot be read. The application
    // is asked and waited for (a quarter of a second at most): not on the
    // main thread.
    virtual std::optional<QString> read() const = 0;
};
