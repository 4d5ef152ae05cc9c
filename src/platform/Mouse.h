#pragma once

#include <QPointF>
#include <Qt>
#include <memory>

// The pointer anywhere on the desktop, not only over our windows.
class Mouse {
public:
    virtual ~Mouse() = default;
    static std::unique_ptr<Mouse> createDefault();

    // Where the pointer is and which buttons are held, read together.
    struct Reading {
        QPointF location;
        Qt::MouseButtons buttons;
    };

    // Qt global coordinates (y grows downwards).
    virtual QPointF location() const = 0;
    virtual Qt::MouseButtons pressedButtons() const = 0;
    // Both at once, for a caller that needs both many times a second: a
    // back end that asks a server for each answers both with one question.
    virtual Reading read() const { return {location(), pressedButtons()}; }
};
