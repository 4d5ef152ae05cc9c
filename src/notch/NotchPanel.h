#pragma once

#include <QPointer>
#include <QQuickView>
#include <optional>

#include "platform/Screens.h"

// The borderless panel that holds one screen's notch: above other windows,
// on every desktop and out of the task bar. It takes the keyboard only while
// one of its text fields has the focus. It is larger than the notch and lets
// clicks through everywhere except the mouse area that its window controller
// gives it.
//
// Its root item always has the size of the panel's frame. While the notch's
// outline keeps still, collapsed or open, the window is cut back to what the
// notch draws and the part that takes the mouse, so that a frame costs only
// those pixels: its top left corner stays where the frame's is, so nothing
// moves on the screen as it shrinks or grows.
class NotchPanel : public QQuickView {
    Q_OBJECT
public:
    explicit NotchPanel(const ScreenInfo& screen);
    ~NotchPanel() override;

    // Moves the panel, in global coordinates; the mouse area stays in place.
    void place(const QRectF& frame);
    // Where the panel is, at its full size, in global coordinates.
    QRect frame() const { return m_frame; }
    // Nothing of the notch's state moves its outline or is about to: the
    // window shrinks to what the notch draws once the outline is still and
    // no popup shows. False grows it back to the frame before this returns.
    void setResting(bool resting);

    // The part that takes the mouse, in global coordinates; empty for none.
    // Written to the window system only when it changes.
    void setMouseArea(const QRectF& area);
    QRectF mouseArea() const { return m_mouseArea; }
    // The part of the panel that is drawn, in panel coordinates; empty for
    // all of it.
    void setVisibleRegion(const QRegion& region);
    QRegion visibleRegion() const { return m_visibleRegion; }
    // Without a compositing manager the transparent parts would show black:
    // the panel then draws only inside the notch's outline as it is drawn
    // now (collapsed, opening, open) and the popups shown over it, in panel
    // coordinates. None while a compositor blends the panel.
    std::optional<QRegion> outline() const { return m_outline; }

    // The panel has the keyboard and a text field in it takes the keys.
    bool isTypingTarget() const;
    // Hands the keyboard back to the window that had it before.
    void resignKey();
    // The time stamp of the last press the panel took, 0 before any.
    quint64 lastPressTime() const { return m_lastPressTime; }

signals:
    // A key was pressed while the panel had the keyboard.
    void keyPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // Sizes the window for what is drawn now: cut back to it at rest, else
    // the whole frame.
    void fitWindow();
    // Asks for a blur behind the glass where the compositor offers one.
    void updateBlur();

private:
    // One of the application's windows came to the front: the panel goes
    // back above it where it is kept below the notch.
    void staysAbove(QWindow* window);
    void sizeContent();
    // Every pixel the notch draws now, in window coordinates.
    QRectF drawnBounds() const;
    // Returns once the frame the render thread may be drawing is shown.
    void finishFrame();
    bool shellReshaping() const;
    // The popups, menus and tool tips shown over the panel.
    QQuickItem* overlay() const;
    void followOverlay();
    void followPopups();
    QRegion popupRegion() const;
    void writeMouseArea();
    // Follows the drawn outline while no compositor runs.
    void followOutline();
    void updateOutline();
    // The notch's outline as it is drawn now, in panel coordinates.
    QRegion drawnOutline() const;
    void writeShape();
    // A text field took the focus: the panel takes the keyboard for it.
    void takeKeyboardForText();
    void askForKeyboard();
    // The panel lost the keyboard: its text field lets go of the focus, so
    // the next click into it asks for the keyboard again.
    void keyboardGone();

    QRect m_frame;
    bool m_resting = false;
    QPointer<QQuickItem> m_overlay;
    QRectF m_mouseArea;
    QRegion m_visibleRegion;
    std::optional<QRegion> m_outline;
    std::optional<std::optional<QRegion>> m_writtenShape;
    std::optional<std::optional<QRegion>> m_writtenBlur;
    // The compositor blurs behind windows on request.
    bool m_blurOffered = false;
    quint64 m_lastPressTime = 0;
    // The panel asked for the keyboard and has not handed it back.
    bool m_askedForKeyboard = false;
};
