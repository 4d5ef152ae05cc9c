#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <array>
#include <functional>

// Lets the user select a screen area where no desktop portal takes
// screenshots: the pointer becomes a cross-hair, a drag with the left button
// draws a frame around the area, and the release takes what lies inside it.
// Another button, Escape or a drag of less than two pixels cancels.
class X11AreaGrab : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(QImage area)>;  // null when cancelled

    // Starts a selection answered on the main thread while `context` exists;
    // returns why none can start (Polish), or "" once one runs.
    static QString select(QObject* context, Done done);

private:
    X11AreaGrab(QObject* context, Done done);
    bool grab();
    void placeFrame();
    void finish(QImage area);

    QPointer<QObject> m_context;
    Done m_done;
    unsigned long m_cursor = 0;
    // The frame's sides: top, bottom, left, right.
    std::array<unsigned long, 4> m_sides{};
    bool m_pressed = false;
    QPoint m_start;
    QPoint m_end;
};
