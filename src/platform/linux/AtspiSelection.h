#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <optional>

// The text selected in the focused object of the active window, read through
// AT-SPI: the accessibility bus of the session, the applications its registry
// knows, the active window among their windows, the focused object in it and
// that object's first selected range. Blocks on the applications' answers
// until the deadline at most: not on the main thread.
namespace AtspiSelection {

struct Answer {
    // An accessible focused object was found; otherwise nothing is known.
    bool found = false;
    std::optional<QString> text;  // its selection, when it has one
};

Answer read(QDeadlineTimer deadline);

}  // namespace AtspiSelection
