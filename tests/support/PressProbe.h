#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "support/SteppedAnimations.h"

// Holds the mouse down on the middle of a notch button until the chosen
// theme's press has settled and gives the opacity its label shows then
// (0.85 under the classic theme, 1 for a bare label); lets go outside the
// button, so nothing is clicked.
inline double heldLabelOpacity(QQuickItem* button, SteppedAnimations& clock) {
    QQuickWindow* window = button->window();
    const QPoint middle =
        button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, middle);
    clock.step(1000);
    const auto* body = button->findChild<QQuickItem*>("pressBody");
    const double opacity = body ? body->opacity() : 1;
    QTest::mouseRelease(window, Qt::LeftButton, {},
                        QPoint(window->width() - 1, window->height() - 1));
    clock.step(1000);
    return opacity;
}
