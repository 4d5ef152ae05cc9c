#pragma once

#include <QHash>

#include "platform/PanelWindowing.h"

class X11ClickCatcher;
class X11Connection;

// EWMH states (above, sticky, skip task bar and pager) and XShape input and
// bounding regions on the panel's X window. Shaping the input keeps the window mapped,
// unlike Qt's input transparency, which remaps it on every change. A
// compositing manager owns the selection _NET_WM_CM_S<screen>; XFixes tells
// when its owner changes. A compositor that blurs behind windows on request
// (KWin's blur) announces _KDE_NET_WM_BLUR_BEHIND_REGION among the supported
// hints or as a property of that name on the root window; a window asks with
// that property, the rectangles to blur behind.
class X11PanelWindowing : public PanelWindowing {
    Q_OBJECT
public:
    X11PanelWindowing();
    bool isAvailable() const override;
    void makeFloatingPanel(QWindow* window) override;
    void setInputRegion(QWindow* window, const QRect& region) override;
    void setVisibleRegion(QWindow* window, const std::optional<QRegion>& region) override;
    bool isCompositing(QWindow* window) const override;
    bool blursBehind(QWindow* window) const override;
    void setBlurRegion(QWindow* window, const std::optional<QRegion>& region) override;
    void setGeometry(QWindow* window, const QRect& geometry) override;
    void noteKeyboardHolder(QWindow* window) override;
    void takeKeyboard(QWindow* window, quint64 time) override;
    void refuseKeyboard(QWindow* window) override;
    bool returnKeyboard(QWindow* window) override;
    void forgetKeyboardHolder(QWindow* window) override;

private:
    // Takes the clicks in the part of the mouse area the panel does not draw.
    static X11ClickCatcher& catcherFor(QWindow* window);
    static void applyInputShape(X11Connection& x, QWindow* window, const QRect& region);

    int m_fixesEventBase = -1;
    // For each window that asked for the keyboard, the X window that had it.
    QHash<const QWindow*, unsigned long> m_keyboardHolders;
};
