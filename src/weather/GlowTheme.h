#pragma once

#include <QColor>

// The scene palettes: six colours each, from the brightest core to night.
struct GlowTheme {
    struct Palette {
        QColor core, body, halo, deep, dim, night;

        static const Palette& rain();
        static const Palette& pale();
        static const Palette& standard();
    };
};
