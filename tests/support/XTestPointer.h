#pragma once

#include <QPoint>

// Clicks at a global point as a user would, through the test's X server.
void clickAt(QPoint point);
// Presses and lets go of a key, and types the keys of the characters of
// `text`, as the user's keyboard would.
void pressKey(unsigned long keysym);
void typeText(const char* text);
