#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QtGlobal>

// The procedural pieces of the calendar's paper page: its jitter, its grain
// and its torn outlines. Everything is deterministic, so the same page size
// always gives the same sheet.
namespace CalendarPaper {

// The jitter of the paper drawings, in [0, 1): `x` a running index, `seed`
// a fixed number per use.
double paperHash(double x, double seed);

// The grain's random numbers: an xorshift generator with a fixed seed.
class GrainRandom {
public:
    // A value in [0, 1) with four decimals.
    double next();

private:
    quint64 m_state = 0x9E3779B97F4A7C15ULL;
};

// The shared paper grain: 360×360 grey pixels, shown at half size. Made
// once per process.
const QImage& grain();
// The grain made afresh (the shared one is a copy of it).
QImage makeGrain();

// The sheet's torn outline in a rectangle of `size` with its origin at the
// top-left corner: a ragged top edge, a nick in the right edge at about 35 %
// of the height and the bottom-right 15 points cut off.
QPainterPath sheetPath(const QSizeF& size);
// The curled corner covering the cut, in a rectangle ending at `bottomRight`.
QPainterPath dogEarPath(const QPointF& bottomRight);
// What is left of the torn-off sheet above: a band along the top of a page
// `width` wide.
QPainterPath stubPath(double width);

}  // namespace CalendarPaper
