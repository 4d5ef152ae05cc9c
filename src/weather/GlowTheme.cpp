/*
 * Builds three fixed sets of scene colours. Each accessor makes its palette on the first call, in
 * a function-local static, and hands out the same object by reference from then on. The braces
 * fill the fields by position, so reordering Palette's fields would silently move colours to other
 * roles.
 */
#include "weather/GlowTheme.h"

namespace {

QColor rgb(double r, double g, double b) {
    return QColor::fromRgbF(float(r), float(g), float(b));
}

}  // namespace

const GlowTheme::Palette& GlowTheme::Palette::rain() {
    static const Palette p{rgb(0.90, 0.95, 1.0),  rgb(0.78, 0.88, 1.0), rgb(0.60, 0.78, 1.0),
                           rgb(0.30, 0.50, 0.80), rgb(0.80, 0.88, 1.0), Qt::black};
    return p;
}

const GlowTheme::Palette& GlowTheme::Palette::pale() {
    static const Palette p{Qt::white,
                           rgb(0.96, 0.97, 1.0),
                           rgb(0.90, 0.93, 1.0),
                           rgb(0.75, 0.80, 0.90),
                           rgb(0.90, 0.92, 0.96),
                           Qt::black};
    return p;
}

const GlowTheme::Palette& GlowTheme::Palette::standard() {
    static const Palette p{Qt::white,
                           rgb(0.97, 0.98, 1.0),
                           rgb(0.62, 0.80, 1.0),
                           rgb(0.10, 0.30, 0.66),
                           rgb(0.90, 0.94, 1.0),
                           rgb(0.10, 0.32, 0.66)};
    return p;
}
