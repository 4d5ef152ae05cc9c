#pragma once

#include <QColor>
#include <QImage>
#include <optional>

// The colour that most of an icon's lively pixels share: the icon is reduced
// to 24 × 24 pixels, its opaque, saturated and bright pixels are sorted into
// twelve hue buckets, and the fullest bucket's mean colour is the answer when
// it holds at least 12 pixels.
std::optional<QColor> dominantIconColor(const QImage& image);
