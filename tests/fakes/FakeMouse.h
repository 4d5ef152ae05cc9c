#pragma once

#include <functional>

#include "platform/Mouse.h"

class FakeMouse : public Mouse {
public:
    QPointF location() const override { return m_location; }
    Qt::MouseButtons pressedButtons() const override { return m_buttons; }

    // Moving tells `moved`, as the pointer's motion events would.
    void moveTo(QPointF location) {
        m_location = location;
        if (moved) moved();
    }
    // As a program that warps the pointer: no motion is reported.
    void warpTo(QPointF location) { m_location = location; }
    void setButtons(Qt::MouseButtons buttons) { m_buttons = buttons; }

    std::function<void()> moved;

private:
    QPointF m_location;
    Qt::MouseButtons m_buttons;
};
