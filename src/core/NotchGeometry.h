#pragma once

#include <QString>

#include "core/NotchState.h"

struct ScreenInfo;

// The fixed cut-out geometry of a screen's notch and the band it takes at
// the top of the screen: what the notch's own layout and the windows that
// keep clear of the notch both go by.
namespace NotchGeometry {

using Geometry = NotchState::Geometry;
using CutoutKind = NotchState::CutoutKind;

// The geometry of `screen` for a "cutoutStyle" text ("auto", "notch",
// "island", "system"; anything else counts as "auto").
Geometry forScreen(const ScreenInfo& screen, const QString& cutoutStyle);
CutoutKind cutoutKind(const Geometry& g);
// The band at the top of the open panel that holds the cut-out; the closed
// notch at rest lies within it.
double topBand(const Geometry& g);
// How far down from the screen's top edge the notch's band reaches.
double bandDepth(const Geometry& g);

}  // namespace NotchGeometry
