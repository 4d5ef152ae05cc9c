/*
 * Makes the paper's texture and outlines from two repeatable sources. GrainRandom is a sequence,
 * so makeGrain depends on the order of its draws; paperHash depends only on its arguments and
 * jitters the torn edges point by point. The sheet and the stub share tornStep, so their edges
 * step up and down together.
 */
#include "calendar/CalendarPaper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/SineHash.h"

namespace CalendarPaper {

namespace {

constexpr int kGrainSide = 360;

// A grid of (cells + 1)² random corner values, sampled with smoothstep.
class NoiseGrid {
public:
    // Takes (cells + 1)² draws, 64 for 7 cells, so another cell count shifts every later draw from
    // the same generator.
    NoiseGrid(int cells, GrainRandom& random) : m_cells(cells) {
        m_values.resize(size_t((cells + 1) * (cells + 1)));
        for (double& value : m_values) value = random.next();
    }

    double sample(double u, double t) const {
        const double gx = u * m_cells, gy = t * m_cells;
        // The limit keeps a coordinate of 1 in the last cell, so the corner at ix + 1 still
        // exists.
        const int ix = std::min(int(gx), m_cells - 1), iy = std::min(int(gy), m_cells - 1);
        const double fx = gx - ix, fy = gy - iy;
        // Smoothstep is flat at both ends, which hides the borders between cells.
        const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const double top = at(ix, iy) * (1 - sx) + at(ix + 1, iy) * sx;
        const double bottom = at(ix, iy + 1) * (1 - sx) + at(ix + 1, iy + 1) * sx;
        return top * (1 - sy) + bottom * sy;
    }

private:
    double at(int x, int y) const { return m_values[size_t(y * (m_cells + 1) + x)]; }

    int m_cells;
    std::vector<double> m_values;
};

// The stepped term that the sheet's top edge and the stub's share.
double tornStep(int i) {
    // Integer division on purpose: points 0 to 6 share one step, 7 to 13 the next. The offset
    // stays within 1.1 either way.
    return 2.2 * (paperHash(i / 7, 9) - 0.5);
}

}  // namespace

double paperHash(double x, double seed) {
    return sineHash(x, seed);
}

double GrainRandom::next() {
    // The state must never be 0, since these shifts would keep it there; a state other than 0
    // never becomes 0.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 7;
    m_state ^= m_state << 17;
    return double(m_state % 10000) / 10000;
}

QImage makeGrain() {
    GrainRandom random;
    // Built from left to right, so the draws go to the coarse grid first; reordering changes the
    // grain.
    const NoiseGrid coarse(7, random), middle(34, random), fine(110, random);
    std::vector<double> value(size_t(kGrainSide * kGrainSide));
    for (int y = 0; y < kGrainSide; ++y) {
        for (int x = 0; x < kGrainSide; ++x) {
            const double u = double(x) / kGrainSide, t = double(y) / kGrainSide;
            // The weights add up to 0.94, so before the fibres a value lies between 0.03 and 0.97.
            value[size_t(y * kGrainSide + x)] =
                0.5 + 0.28 * (coarse.sample(u, t) - 0.5) + 0.22 * (middle.sample(u, t) - 0.5) +
                0.24 * (fine.sample(u, t) - 0.5) + 0.2 * (random.next() - 0.5);
        }
    }
    // Fibres: short bent walks that darken or lighten the pixels they cross.
    for (int fibre = 0; fibre < 420; ++fibre) {
        std::array<double, 6> r;
        for (double& draw : r) draw = random.next();
        double column = kGrainSide * r[0], row = kGrainSide * r[1];
        double angle = 2 * std::numbers::pi * r[2];
        const double tone = r[3] < 0.6 ? -0.11 : 0.1;
        const double bend = (r[4] - 0.5) * 0.2;
        // Between 6 and 21 steps, as the draw stays below 1.
        const int steps = int(16 * r[5] + 6);
        for (int step = 0; step < steps; ++step) {
            // The signs are tested before the casts because int(-0.5) is 0 and would pass as
            // inside.
            if (column >= 0 && row >= 0 && int(column) < kGrainSide && int(row) < kGrainSide)
                value[size_t(int(row) * kGrainSide + int(column))] += tone;
            row += std::sin(angle);
            column += std::cos(angle);
            angle += bend;
        }
    }
    QImage image(kGrainSide, kGrainSide, QImage::Format_Grayscale8);
    for (int y = 0; y < kGrainSide; ++y) {
        // Crossing fibres can push a value out of range, hence the clamp before the cast.
        uchar* line = image.scanLine(y);
        for (int x = 0; x < kGrainSide; ++x)
            line[x] = uchar(std::clamp(value[size_t(y * kGrainSide + x)] * 255, 0.0, 255.0));
    }
    image.setDevicePixelRatio(2);
    return image;
}

const QImage& grain() {
    static const QImage shared = makeGrain();
    return shared;
}

// Runs clockwise from the top left.
QPainterPath sheetPath(const QSizeF& size) {
    const double w = size.width(), h = size.height();
    QPainterPath path;
    const auto top = [](int i) { return 2.6 + 1.5 * (paperHash(i, 2) - 0.5) + tornStep(i); };
    path.moveTo(0, top(0));
    for (int i = 1; i <= 60; ++i) path.lineTo(i * w / 60, top(i));
    for (int k = 1; k <= 6; ++k)
        path.lineTo(w - 0.3 + 0.8 * (paperHash(k, 31) - 0.5), 0.33 * h * k / 6);
    path.lineTo(w - 3.6, 0.349 * h);
    path.lineTo(w - 3, 0.353 * h);
    path.lineTo(w - 0.4, 0.358 * h);
    // Ends at 0.37 h + 0.63 h - 15 = h - 15, where the corner cut begins.
    for (int k = 1; k <= 8; ++k)
        path.lineTo(w - 0.3 + 0.8 * (paperHash(k, 37) - 0.5), 0.37 * h + (0.63 * h - 15) * k / 8);
    path.lineTo(w - 15, h - 0.6);
    // The last point stops 3 short of the left edge to leave room for the rounded corner.
    for (int i = 1; i <= 12; ++i)
        path.lineTo((1 - i / 12.0) * (w - 15) + (i == 12 ? 3 : 0),
                    h - 0.5 + 0.8 * (paperHash(i, 41) - 0.5));
    path.quadTo(0.8, h - 0.8, 0.5, h - 4);
    for (int i = 1; i <= 12; ++i)
        path.lineTo(0.4 + 0.8 * (paperHash(i, 47) - 0.5), (1 - i / 12.0) * (h - 4) + 2);
    path.closeSubpath();
    return path;
}

QPainterPath dogEarPath(const QPointF& bottomRight) {
    const double x = bottomRight.x(), y = bottomRight.y();
    QPainterPath path;
    // These two points follow the cut in sheetPath; change them together.
    path.moveTo(x - 0.4, y - 15);
    path.lineTo(x - 15, y - 0.6);
    path.quadTo(x - 15.6, y - 8.25, x - 13, y - 13.5);
    path.quadTo(x - 7.5, y - 15.6, x - 0.4, y - 15);
    path.closeSubpath();
    return path;
}

QPainterPath stubPath(double width) {
    QPainterPath path;
    // Sits 2 lower on average than the sheet's edge.
    const auto edge = [](int i) { return 4.6 + 1.8 * (paperHash(i, 83) - 0.5) + tornStep(i); };
    path.moveTo(0, edge(0));
    for (int i = 1; i <= 60; ++i) path.lineTo(i * width / 60, edge(i));
    path.lineTo(width, -2);
    path.lineTo(0, -2);
    path.closeSubpath();
    return path;
}

}  // namespace CalendarPaper
