#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <optional>

#include "pet/NotchPet.h"

// The pictures of the pet, drawn in code for any kind, size, head turn and
// eyes, kept once drawn for the rest of the process.
namespace PetArt {

enum class Part { All, Face, Eyes };
enum class Eyes { Open, Closed, Happy };

// The head turns that are drawn, radians from -0.75 to 0.75 by 0.125.
const QList<double>& yawSteps();
// The nearest step; a value halfway between two takes the lower one.
double snapYaw(double yaw);

QString cacheKey(NotchPet::Kind kind, double size, double scale, Eyes eyes, Part part,
                 double snappedYaw);
// The square picture of round(size × scale) pixels a side, from the cache or
// drawn and kept there; none below one pixel or when no bitmap can be made.
std::optional<QImage> cgImage(NotchPet::Kind kind, double size, double scale, double yaw, Eyes eyes,
                              Part part);
// The whole animal with open eyes, facing ahead, at scale 2: the picker's
// picture. Empty when nothing can be drawn.
QImage image(NotchPet::Kind kind, double size);
// How many pictures the cache holds.
qsizetype cachedCount();

}  // namespace PetArt
