#pragma once

#include "platform/Mouse.h"

// The global pointer through XQueryPointer; without X, Qt's view of it.
class X11Mouse : public Mouse {
public:
    QPointF location() const override;
    Qt::MouseButtons pressedButtons() const override;
    Reading read() const override;
};
