#pragma once

#include <QColor>
#include <QString>
#include <optional>

// A CSS colour text of the forms "rgb(…)", "rgba(…)", "#rgb", "#rrggbb" and
// "#rrggbbaa" (its alpha ignored) as an opaque sRGB colour; none for any
// other text, colour names included.
std::optional<QColor> parseColorText(const QString& text);

// Whether a colour declared by a site is lively enough to stand for it:
// saturation above 0.22 and brightness above 0.18.
bool isUsableThemeColor(const QColor& color);
