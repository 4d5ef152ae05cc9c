/*
 * Holds the process-wide theme and two fixed colour choices: a gradient and the looks of pressed
 * buttons. setCurrent overwrites the stored value in place, so a reference obtained earlier from
 * current() shows the new theme.
 */
#include "views/AppTheme.h"

namespace {

std::optional<AppTheme> g_current;

}  // namespace

const std::optional<AppTheme>& AppTheme::current() {
    return g_current;
}

void AppTheme::setCurrent(const std::optional<AppTheme>& theme) {
    g_current = theme;
}

const QLinearGradient& AppTheme::instagramGradient() {
    static const QLinearGradient gradient = [] {
        // In object mode the coordinates are fractions of the filled shape, with y pointing down:
        // (0, 1) is its bottom left.
        QLinearGradient g(0, 1, 1, 0);
        g.setCoordinateMode(QGradient::ObjectMode);
        const QColor stops[] = {
            {254, 218, 117}, {250, 126, 30}, {214, 41, 118}, {150, 47, 191}, {79, 91, 213}};
        // The stops fall at 0, 0.25, 0.5, 0.75 and 1; an integer divisor would put the first four
        // at 0.
        for (int i = 0; i < 5; ++i) g.setColorAt(i / 4.0, stops[i]);
        return g;
    }();
    return gradient;
}

AppTheme::PressedLook AppTheme::pressedSocialLook(const QString& actionId, const QString& symbol) {
    if (actionId == "fb.like") return {"hand.thumbsup.fill", QColor(8, 102, 255)};
    if (actionId == "x.like") return {"heart.fill", QColor(249, 24, 128)};
    if (actionId == "x.repost") return {symbol, QColor(0, 186, 124)};
    if (actionId == "x.bookmark" || actionId == "x.reply") return {symbol, QColor(29, 155, 240)};
    return {symbol, QColor(Qt::white)};
}
