#pragma once

#include "platform/PanelWindowing.h"

// EWMH states (above, sticky, skip task bar and pager) and XShape input and
// bounding regions on the panel's X window. Shaping the input keeps the window mapped,
// unlike Qt's input transparency, which remaps it on every change.
class X11PanelWindowing : public PanelWindowing {
public:
    bool isAvailable() const override;
    void makeFloatingPanel(QWindow* window) override;
    void setInputRegion(QWindow* window, const QRect& region) override;
    void setVisibleRegion(QWindow* window, const QRegion& region) override;
};
