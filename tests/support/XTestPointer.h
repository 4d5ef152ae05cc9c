#pragma once

#include <QPoint>

// Clicks at a global point as a user would, through the test's X server.
void clickAt(QPoint point);
