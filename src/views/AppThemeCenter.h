#pragma once

#include <QBrush>
#include <QColor>

// The accent theme of the open tab. Every view draws its accent through the
// rules below: the current application or site theme when there is one,
// else the current skin.
class AppThemeCenter {
public:
    static QColor accentColor();
    static QColor secondColor();
    // The accent as a fill: the instagram gradient for a theme with that look.
    static QBrush accentStyle();
    // The quiet fill of keys, dividers and field backgrounds.
    static QColor keyFillColor();
};
