#pragma once

#include <QObject>
#include <QRect>
#include <QRegion>
#include <QWindow>
#include <memory>
#include <optional>

// What a notch panel needs of the window system beyond Qt's window flags: to
// float above every window on every desktop without showing in the task bar
// or the pager, and to take the mouse only inside one region while the rest
// of the window lets clicks through to whatever lies below. Without a
// compositing manager a transparent window shows black, so the panel then
// limits what it draws to its outline.
class PanelWindowing : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<PanelWindowing> createDefault();

    virtual bool isAvailable() const = 0;
    // Keeps `window` above others and on all desktops, also after it is
    // shown again.
    virtual void makeFloatingPanel(QWindow* window) = 0;
    // The part of `window` that takes the mouse, in window coordinates; an
    // empty rectangle lets every click through.
    virtual void setInputRegion(QWindow* window, const QRect& region) = 0;
    // The part of `window` that is drawn at all, in window coordinates; the
    // rest shows what lies below. None draws the whole window; an empty
    // region draws nothing.
    virtual void setVisibleRegion(QWindow* window, const std::optional<QRegion>& region) = 0;
    // A compositing manager blends the transparent parts of `window` with
    // what lies below.
    virtual bool isCompositing(QWindow* window) const = 0;
    // The compositing manager blurs what lies behind a part of `window` when
    // the window asks for it: a translucent fill then stays readable.
    virtual bool blursBehind(QWindow* window) const {
        Q_UNUSED(window);
        return false;
    }
    // Asks for what lies behind `region` of `window` (window coordinates) to
    // be blurred; none asks for no blur.
    virtual void setBlurRegion(QWindow* window, const std::optional<QRegion>& region) {
        Q_UNUSED(window);
        Q_UNUSED(region);
    }
    // Moves and sizes `window`, in global coordinates, and returns once the
    // window system shows it so (or after a short while if it never does):
    // the next frame is drawn for the size it has on the screen.
    virtual void setGeometry(QWindow* window, const QRect& geometry) {
        window->setGeometry(geometry);
    }
    // Notes the window that has the keyboard now, as `window` is about to
    // ask for it, so that it can be handed back there.
    virtual void noteKeyboardHolder(QWindow* window) = 0;
    // Gives `window` the keyboard for the user's press at `time` (the
    // window system's time of it, 0 for none), as the user's own move that
    // no focus-stealing prevention holds back. The window takes the
    // keyboard from then on, until `refuseKeyboard`.
    virtual void takeKeyboard(QWindow* window, quint64 time) = 0;
    // The window system no longer gives `window` the keyboard.
    virtual void refuseKeyboard(QWindow* window) = 0;
    // Hands the keyboard that `window` took back to the window noted before
    // it; false when there is none to take it (it closed meanwhile).
    virtual bool returnKeyboard(QWindow* window) = 0;
    // Another window took the keyboard from `window`: the one noted before
    // must not get it back.
    virtual void forgetKeyboardHolder(QWindow* window) = 0;

signals:
    // A compositing manager started or ended on some screen, or began or
    // stopped offering to blur behind windows.
    void compositingChanged();
};
