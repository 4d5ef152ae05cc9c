#pragma once

#include "platform/Mouse.h"

class FakeMouse : public Mouse {
public:
    QPointF location() const override { return m_location; }
    Qt::MouseButtons pressedButtons() const override { return m_buttons; }

    void moveTo(QPointF location) { m_location = location; }
    void setButtons(Qt::MouseButtons buttons) { m_buttons = buttons; }

private:
    QPointF m_location;
    Qt::MouseButtons m_buttons;
};
