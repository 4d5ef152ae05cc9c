/*
 * Works out from a screen's measurements and the style text which kind of cut-out applies, then
 * fills in its size, gap and flags. cutoutKind reads the kind back from those flags, and topBand
 * and bandDepth build on it, so the flags set in forScreen and the order of tests in cutoutKind
 * must change together.
 */
#include "core/NotchGeometry.h"

#include <algorithm>

#include "platform/Screens.h"

namespace {

constexpr double kMinMenuBarHeight = 24;
constexpr double kNarrowCutout = 70;

}  // namespace

namespace NotchGeometry {

Geometry forScreen(const ScreenInfo& screen, const QString& cutoutStyle) {
    const double safeTop = screen.safeAreaTopInset;
    // The width left between the strips beside the cut-out: a frame of 1500 with strips of 650
    // each gives 200. It stays 0 unless the top inset and both strips are reported.
    double notchW = 0;
    if (safeTop > 0 && screen.auxiliaryTopLeftWidth > 0 && screen.auxiliaryTopRightWidth > 0)
        notchW = std::max(0.0, screen.frame.width() - screen.auxiliaryTopLeftWidth -
                                   screen.auxiliaryTopRightWidth);
    // Screens come y-down: the top inset of the visible frame is the menu bar.
    const double topInset = screen.visibleFrame.top() - screen.frame.top();
    const double menuBar = std::max(kMinMenuBarHeight, std::max(safeTop, topInset));
    const bool realNotch = notchW > 0 && safeTop > 0;

    // A narrow real cut-out becomes a system island whatever the style, except "notch". The styles
    // "system" and "island" also work without a real cut-out, while "notch" without one ends as
    // None.
    CutoutKind kind = CutoutKind::None;
    if (realNotch && notchW < kNarrowCutout && cutoutStyle != "notch")
        kind = CutoutKind::SystemIsland;
    else if (cutoutStyle == "system")
        kind = CutoutKind::SystemIsland;
    else if (cutoutStyle == "island")
        kind = CutoutKind::Island;
    else if (realNotch)
        kind = CutoutKind::Notch;

    Geometry g;
    g.menuBarHeight = menuBar;
    g.screenWidth = screen.frame.width();
    switch (kind) {
        case CutoutKind::SystemIsland:
            g.notchSize = {std::max(30.0, notchW), menuBar};
            g.topGap = menuBar + 6;
            g.isIsland = g.systemIsland = true;
            break;
        case CutoutKind::Island: {
            // A menu bar of 37 gives a height of 29 and a gap of 4; one of 24 gives 24 and the
            // least gap, 2.
            const double height = std::max(24.0, menuBar - 8);
            g.notchSize = {std::max(30.0, notchW) + 8, height};
            g.topGap = std::max(2.0, (menuBar - height) / 2);
            g.hasNotch = g.isIsland = true;
            break;
        }
        case CutoutKind::Notch:
            g.notchSize = {notchW, safeTop};
            g.hasNotch = true;
            break;
        case CutoutKind::None:
            g.notchSize = {120, 7};
            break;
    }
    return g;
}

CutoutKind cutoutKind(const Geometry& g) {
    // A system island also sets isIsland, and an island also sets hasNotch, so the narrower flag
    // is tested first.
    if (g.systemIsland) return CutoutKind::SystemIsland;
    if (g.isIsland) return CutoutKind::Island;
    if (g.hasNotch) return CutoutKind::Notch;
    return CutoutKind::None;
}

double topBand(const Geometry& g) {
    switch (cutoutKind(g)) {
        case CutoutKind::SystemIsland:
            return 28;
        case CutoutKind::Island:
            return g.notchSize.height() + 2;
        case CutoutKind::Notch:
            return g.notchSize.height();
        case CutoutKind::None:
            return 32;
    }
    return 32;
}

double bandDepth(const Geometry& g) {
    return g.topGap + topBand(g);
}

}  // namespace NotchGeometry
