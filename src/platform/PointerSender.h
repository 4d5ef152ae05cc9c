#pragma once

#include <QPoint>
#include <memory>
#include <optional>

// Moves and clicks the pointer as the mouse would, for the window in front.
// Positions are desktop pixels from the top left corner: the space of the
// rectangles that AccessibilityReader::extents gives. Callers make sure the
// window they aim at is in front first (KeySender::focusProcess).
class PointerSender {
public:
    virtual ~PointerSender() = default;
    static std::unique_ptr<PointerSender> createDefault();

    // Where the pointer is now; none when it cannot be read.
    virtual std::optional<QPoint> location() = 0;
    virtual void move(QPoint position) = 0;
    // The primary button going down or up where the pointer is.
    virtual void button(bool down) = 0;
    // The pause between events.
    virtual void pause(double seconds) = 0;
};
