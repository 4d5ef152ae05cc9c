#pragma once

#include <QPointF>
#include <Qt>
#include <memory>

// The pointer anywhere on the desktop, not only over our windows.
class Mouse {
public:
    virtual ~Mouse() = default;
    static std::unique_ptr<Mouse> createDefault();

    // Qt global coordinates (y grows downwards).
    virtual QPointF location() const = 0;
    virtual Qt::MouseButtons pressedButtons() const = 0;
};
