#pragma once

#include <QQuickView>
#include <optional>

#include "platform/Screens.h"

// The borderless panel that holds one screen's notch: above other windows,
// on every desktop and out of the task bar. It takes the keyboard only while
// one of its text fields has the focus. It is larger than the notch and lets
// clicks through everywhere except the mouse area that its window controller
// gives it.
class NotchPanel : public QQuickView {
    Q_OBJECT
public:
    explicit NotchPanel(const ScreenInfo& screen);

    // Moves the panel, in global coordinates; the mouse area stays in place.
    void place(const QRectF& frame);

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
    // now (collapsed, opening, open), in panel coordinates. None while a
    // compositor blends the panel.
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
    void mousePressEvent(QMouseEvent* event) override;

private:
    void writeMouseArea();
    // Follows the drawn outline while no compositor runs.
    void followOutline();
    void updateOutline();
    void writeShape();
    // A text field took the focus: the panel takes the keyboard for it.
    void takeKeyboardForText();
    void askForKeyboard();
    // The panel lost the keyboard: its text field lets go of the focus, so
    // the next click into it asks for the keyboard again.
    void keyboardGone();

    QRectF m_mouseArea;
    QRegion m_visibleRegion;
    std::optional<QRegion> m_outline;
    std::optional<std::optional<QRegion>> m_writtenShape;
    quint64 m_lastPressTime = 0;
    // The panel asked for the keyboard and has not handed it back.
    bool m_askedForKeyboard = false;
};
