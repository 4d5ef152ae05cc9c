#pragma once

#include <QRect>
#include <QRegion>
#include <memory>

class QWindow;

// What a notch panel needs of the window system beyond Qt's window flags: to
// float above every window on every desktop without showing in the task bar
// or the pager, and to take the mouse only inside one region while the rest
// of the window lets clicks through to whatever lies below.
class PanelWindowing {
public:
    virtual ~PanelWindowing() = default;
    static std::unique_ptr<PanelWindowing> createDefault();

    virtual bool isAvailable() const = 0;
    // Keeps `window` above others and on all desktops, also after it is
    // shown again.
    virtual void makeFloatingPanel(QWindow* window) = 0;
    // The part of `window` that takes the mouse, in window coordinates; an
    // empty rectangle lets every click through.
    virtual void setInputRegion(QWindow* window, const QRect& region) = 0;
    // The part of `window` that is drawn at all, in window coordinates; the
    // rest shows what lies below. An empty region draws the whole window.
    virtual void setVisibleRegion(QWindow* window, const QRegion& region) = 0;
};
