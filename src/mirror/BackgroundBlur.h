#pragma once

#include <QImage>

// The blurred background behind a sharp person: a camera picture blended
// with a Gaussian blur of itself through a person mask.
class BackgroundBlur {
public:
    static constexpr double kSigma = 12;

    // `picture` with its background blurred; `mask` (8-bit, white where the
    // person is, any size) is stretched to the picture in width and height
    // independently. A null image when either is null.
    static QImage compose(const QImage& picture, const QImage& mask, double sigma = kSigma);
    // A Gaussian blur whose edges are taken as continuing outward, so the
    // borders do not darken.
    static QImage gaussianBlur(const QImage& picture, double sigma);
};
