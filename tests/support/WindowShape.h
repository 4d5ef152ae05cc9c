#pragma once

#include <QRegion>
#include <QWindow>

// The rectangles of the window's bounding shape on the test's X server, in
// window coordinates.
QRegion boundingShape(const QWindow& window);
