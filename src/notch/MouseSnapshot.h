#pragma once

#include <QDateTime>
#include <QPointF>
#include <Qt>

// What one tick of a notch's mouse loop reads of the world. The loop is a
// function of this and the controller's own fields, so tests can feed it.
struct MouseSnapshot {
    QPointF mouse;  // global, y grows downwards
    Qt::MouseButtons buttons;
    int dragChangeCount = 0;
    bool dragHasFiles = false;  // the current drag offers file URLs
    bool typing = false;        // the panel has the keyboard in a text field
    QDateTime now;

    bool leftDown() const { return buttons.testFlag(Qt::LeftButton); }
};
