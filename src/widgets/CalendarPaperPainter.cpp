/*
 * Paints a calendar sheet from shapes, gradients and a grain image, in two passes that go below
 * and above the page's content. paintUnder lays down the shadow, the paper, the skin's decoration
 * and the grain; paintOver adds the wear, the stub, the edge and the turned corner. Coordinates
 * start at the sheet's top-left corner. The helpers do not clip and may draw past the page, so
 * they count on the clip that both passes set. Scattered marks take their places from paperHash of
 * an index, so no random state is kept here between repaints.
 */
#include "widgets/CalendarPaperPainter.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <numbers>

#include "calendar/CalendarPaper.h"
#include "core/SoftShadow.h"
#include "core/SystemColors.h"

namespace CalendarPaperPainter {

namespace {

using CalendarPaper::paperHash;
using SystemColors::withAlpha;

// Flat caps end a line exactly at its points, where QPen's default square cap would add half a
// width at each end. Miter joins keep the frames' corners sharp.
QPen flatPen(const QColor& color, double width) {
    return QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

// A rectangle's border drawn inside the page inset by the given amounts.
void insetBorder(QPainter& painter, const QSizeF& size, double sides, double top, double bottom,
                 const QPen& pen) {
    // A stroke is centred on its rectangle, so half the pen is added to each inset. With sides of
    // 4 and a pen of 0.7 the left edge lies at 4.35 and its ink covers 4 to 4.7.
    const double half = pen.widthF() / 2;
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(sides + half, top + half, size.width() - 2 * sides - pen.widthF(),
                            size.height() - top - bottom - pen.widthF()));
}

// A brush running from the top-left to the bottom-right corner through
// `first`, clear and `last`.
QLinearGradient diagonal(const QSizeF& size, const QColor& first, const QColor& last) {
    QLinearGradient gradient(QPointF(0, 0), QPointF(size.width(), size.height()));
    gradient.setColorAt(0, first);
    gradient.setColorAt(0.5, Qt::transparent);
    gradient.setColorAt(1, last);
    return gradient;
}

void coffeeRing(QPainter& painter, const QSizeF& size) {
    const QPointF centre(size.width() / 2 + 46, size.height() / 2 + 46);
    const QColor brown(122, 74, 22);
    // The area must hold the ring and its blur: a radius of 23 plus half the pen, 1.1, makes 24.1
    // of the 26 available. The black drawing is only a mask, and the brown comes from the colour
    // argument.
    SoftShadow::paint(painter, QRectF(centre - QPointF(26, 26), QSizeF(52, 52)),
                      withAlpha(brown, 0.28), 0.5, [&](QPainter& p) {
                          p.setPen(flatPen(Qt::black, 2.2));
                          p.drawEllipse(centre, 23, 23);
                      });
    // A tenth to six tenths of the inner circle, clockwise from its right.
    QPainterPath arc;
    const QRectF inner(centre - QPointF(21, 21), QSizeF(42, 42));
    // Qt counts angles counter-clockwise, hence the minus signs: the arc starts at -36 degrees and
    // ends at -216, six tenths of a turn. Without arcMoveTo a line would run from the origin to
    // the arc.
    arc.arcMoveTo(inner, -36);
    arc.arcTo(inner, -36, -180);
    painter.strokePath(arc, flatPen(withAlpha(brown, 0.25), 1));
}

void newspaper(QPainter& painter, const QSizeF& size) {
    const QPen pen = flatPen(withAlpha(Qt::black, 0.07), 1.5);
    // Both columns use the same row lengths. At a width of 200 the second one starts at 105.
    const double secondColumn = size.width() / 2 + 5;
    for (const NewspaperRow& row : newspaperRows(size)) {
        painter.setPen(pen);
        painter.drawLine(QPointF(8, row.y), QPointF(8 + row.length, row.y));
        painter.drawLine(QPointF(secondColumn, row.y), QPointF(secondColumn + row.length, row.y));
    }
}

void notebook(QPainter& painter, const QSizeF& size) {
    painter.setPen(flatPen(withAlpha(QColor(127, 166, 216), 0.65), 0.5));
    for (double y : notebookRules(size.height()))
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
    // Drawn after the rules, so that the margin line crosses over them.
    painter.setPen(flatPen(withAlpha(QColor(216, 67, 75), 0.65), 0.7));
    painter.drawLine(QPointF(16, 0), QPointF(16, size.height()));
}

void graph(QPainter& painter, const QSizeF& size) {
    painter.setPen(flatPen(withAlpha(QColor(111, 176, 184), 0.45), 0.4));
    // Lines fall at 3, 10, 17 across and 5, 12, 19 down, so none lies on the left or top edge.
    for (double x = 3; x < size.width(); x += 7)
        painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
    for (double y = 5; y < size.height(); y += 7)
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
}

void blueprint(QPainter& painter, const QSizeF& size) {
    // Every fifth line, at whole multiples of 30, is a strong one.
    const auto pen = [](double at) {
        // The cast is exact because the positions grow in whole steps of 6: 30 and 60 are strong,
        // 36 is weak. A fractional step would be cut down to the wrong line.
        return flatPen(withAlpha(Qt::white, int(at) % 30 == 0 ? 0.22 : 0.09), 0.4);
    };
    for (double x = 0; x < size.width(); x += 6) {
        painter.setPen(pen(x));
        painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
    }
    for (double y = 0; y < size.height(); y += 6) {
        painter.setPen(pen(y));
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
    }
    insetBorder(painter, size, 4, 7, 5, flatPen(withAlpha(Qt::white, 0.6), 0.7));
}

void goldFrames(QPainter& painter, const QSizeF& size) {
    const QColor gold(217, 178, 92);
    insetBorder(painter, size, 4, 7, 5, flatPen(withAlpha(gold, 0.75), 0.7));
    // The inner frame's ink covers 5.5 to 5.9 at the sides and the outer one's 4 to 4.7, which
    // leaves a gap of 0.8.
    insetBorder(painter, size, 5.5, 8.5, 6.5, flatPen(withAlpha(gold, 0.4), 0.4));
}

void dashedFrame(QPainter& painter, const QSizeF& size) {
    // The pattern below divides by this same width, so 3.75 widths make a dash 3 units long.
    // Change the two together.
    QPen pen = flatPen(withAlpha(QColor(184, 31, 75), 0.4), 0.8);
    // Dash lengths count in pen widths.
    pen.setDashPattern({3 / 0.8, 2 / 0.8});
    insetBorder(painter, size, 4, 8, 5, pen);
}

// The grain stretched to cover the page, keeping its square shape.
void grainLayer(QPainter& painter, const QSizeF& size, bool rotated) {
    // A page of 100 by 140 gets a square of 140 that starts at x = -20; the caller's clip cuts off
    // what hangs over.
    const double side = std::max(size.width(), size.height());
    const QRectF square(QPointF((size.width() - side) / 2, (size.height() - side) / 2),
                        QSizeF(side, side));
    painter.save();
    if (rotated) {
        // Moving the centre to the origin and back turns the square in place. The half turn keeps
        // the two grain layers from matching speck for speck.
        painter.translate(square.center());
        painter.rotate(180);
        painter.translate(-square.center());
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(square, CalendarPaper::grain());
    painter.restore();
}

// Creases with three points leave the fourth at its default of (0, 0), so count must be right or a
// stray line would run to the page's corner.
struct Crease {
    std::array<QPointF, 4> points;  // in fractions of the page
    int count;
    double strength;
};

// The first two creases cross the whole page, one sideways and one downwards. The next three cut
// off corners, and the last is a short one near the left edge.
const std::array<Crease, 6>& creases() {
    static const std::array<Crease, 6> all = {{
        {{{{0, 0.53}, {0.3, 0.523}, {0.66, 0.536}, {1, 0.527}}}, 4, 1},
        {{{{0.49, 0}, {0.496, 0.4}, {0.486, 0.7}, {0.493, 1}}}, 4, 0.55},
        {{{{0, 0.82}, {0.1, 0.86}, {0.19, 1}}}, 3, 1},
        {{{{0.78, 0}, {0.86, 0.12}, {1, 0.19}}}, 3, 0.8},
        {{{{0.64, 1}, {0.77, 0.84}, {1, 0.74}}}, 3, 0.6},
        {{{{0.02, 0.2}, {0.17, 0.27}, {0.25, 0.36}}}, 3, 0.5},
    }};
    return all;
}

// The points scale with the page but the offset does not, so shadows and highlights keep their
// distance at any size.
void strokeCrease(QPainter& painter, const Crease& crease, const QSizeF& size, QPointF offset,
                  const QPen& pen) {
    QPainterPath line;
    for (int i = 0; i < crease.count; ++i) {
        const QPointF at(crease.points[size_t(i)].x() * size.width(),
                         crease.points[size_t(i)].y() * size.height());
        i == 0 ? line.moveTo(at + offset) : line.lineTo(at + offset);
    }
    painter.strokePath(line, pen);
}

void wearCanvas(QPainter& painter, Skin skin, const QSizeF& size) {
    const bool dark = CalendarSkin::isDark(skin);
    const QRectF page(QPointF(), size);
    // The blurred shadow and highlight of every crease; each crease's
    // strength goes into the mask, the colour's opacity applies to all.
    SoftShadow::paint(painter, page, withAlpha(Qt::black, 0.2), 1.6, [&](QPainter& p) {
        for (const Crease& crease : creases())
            strokeCrease(p, crease, size, {0.8, 1.0},
                         flatPen(withAlpha(Qt::black, crease.strength), 2.6));
    });
    // Highlights shift up and left and shadows down and right, as if light came from the top left,
    // which agrees with the diagonal sheen in wearLayer.
    SoftShadow::paint(painter, page, withAlpha(Qt::white, dark ? 0.14 : 0.4), 1.6,
                      [&](QPainter& p) {
                          for (const Crease& crease : creases())
                              strokeCrease(p, crease, size, {-1.0, -1.2},
                                           flatPen(withAlpha(Qt::black, crease.strength), 2.4));
                      });
    // The sharp lines go on top of the blurred ones, which would otherwise soften them.
    for (const Crease& crease : creases()) {
        const double k = crease.strength;
        strokeCrease(painter, crease, size, {}, flatPen(withAlpha(Qt::black, 0.17 * k), 0.4));
        strokeCrease(painter, crease, size, {-0.4, -0.5},
                     flatPen(withAlpha(Qt::white, (dark ? 0.3 : 0.6) * k), 0.4));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(CalendarSkin::paperColor(skin), 0.75));
    // Paper-coloured flecks follow the sideways crease at 0.53 of the height. For i = 3 and a hash
    // of 0.75, x is 0.2 + 0.03 = 0.23 of the width.
    for (int i = 0; i < 15; ++i)
        painter.drawEllipse(QRectF((i / 15.0 + 0.12 * (paperHash(i, 53) - 0.5)) * size.width(),
                                   0.53 * size.height() + 2.4 * (paperHash(i, 57) - 0.5),
                                   paperHash(i, 59) + 0.7, 0.8));
    // A wear of 0.5 gives an opacity of 0.3, and even a wear of 0 leaves the specks at 0.1.
    painter.setBrush(
        withAlpha(CalendarSkin::stainColor(skin), 0.1 + 0.4 * CalendarSkin::wear(skin)));
    // Place and size use different second numbers. With the same number for x and y, the specks
    // would all line up on the page's diagonal.
    for (int i = 0; i < 34; ++i) {
        const double side = paperHash(i, 71) + 0.4;
        painter.drawEllipse(
            QRectF(paperHash(i, 61) * size.width(), paperHash(i, 67) * size.height(), side, side));
    }
}

void stain(QPainter& painter, const QSizeF& size, QPointF centre, double from, double to,
           const QColor& color) {
    // The colour is full at the radius `from` and clear at `to`. With 2 and 22 it is at half
    // strength at 12.
    QRadialGradient gradient(centre, to, centre, from);
    gradient.setColorAt(0, color);
    gradient.setColorAt(1, withAlpha(color, 0));
    painter.fillRect(QRectF(QPointF(), size), gradient);
}

void wearLayer(QPainter& painter, Skin skin, const QSizeF& size) {
    const double wear = CalendarSkin::wear(skin);
    const QColor stainColor = CalendarSkin::stainColor(skin);
    const QRectF page(QPointF(), size);
    SoftShadow::paint(painter, page, withAlpha(stainColor, wear), 6, [&](QPainter& p) {
        // The pen is centred on the page's edge, so 6 of its 12 units lie inside, and the blur
        // carries the tint further in.
        p.setPen(flatPen(Qt::black, 12));
        p.setBrush(Qt::NoBrush);
        p.drawRect(page);
    });
    // The stains' opacities are multiples of the wear, so a skin with a wear of 0 shows none of
    // them.
    stain(painter, size, {0, 0}, 0, 46, withAlpha(stainColor, 0.6 * wear));
    stain(painter, size, {0.86 * size.width(), 0.9 * size.height()}, 0, 40,
          withAlpha(stainColor, 0.5 * wear));
    stain(painter, size, {0.14 * size.width(), 0.64 * size.height()}, 2, 22,
          withAlpha(stainColor, 0.3 * wear));
    const bool dark = CalendarSkin::isDark(skin);
    painter.fillRect(
        page, diagonal(size, withAlpha(Qt::white, dark ? 0.07 : 0.16), withAlpha(Qt::black, 0.1)));
    wearCanvas(painter, skin, size);
}

}  // namespace

// A height of 100 gives 25 rows from y = 8 to 104, so the last can lie below the page, where the
// clip hides them. With a hash of 0.5 a row takes 0.4 of the width.
QList<NewspaperRow> newspaperRows(const QSizeF& size) {
    QList<NewspaperRow> rows;
    const int count = int(size.height() / 4);
    for (int i = 0; i < count; ++i)
        rows.append({8.0 + 4 * i, (0.35 + 0.1 * paperHash(i, 21)) * size.width()});
    return rows;
}

QList<double> notebookRules(double height) {
    QList<double> rules;
    // Rules fall at 13, 22, 31 and so on, strictly above the bottom edge; a height of 13 or less
    // has none.
    for (double y = 13; y < height; y += 9) rules.append(y);
    return rules;
}

void paintDecoration(QPainter& painter, Skin skin, const QSizeF& size) {
    // Keeps the pens and brushes set for a skin from reaching the grain painted afterwards.
    painter.save();
    switch (skin) {
        case Skin::vintage:
            coffeeRing(painter, size);
            break;
        case Skin::newspaper:
            newspaper(painter, size);
            break;
        case Skin::notebook:
            notebook(painter, size);
            break;
        case Skin::graph:
            graph(painter, size);
            break;
        case Skin::blueprint:
            blueprint(painter, size);
            break;
        case Skin::night:
            goldFrames(painter, size);
            break;
        case Skin::rose:
            dashedFrame(painter, size);
            break;
        case Skin::classic:
        case Skin::kraft:
        case Skin::parchment:
            break;
    }
    painter.restore();
}

void paintUnder(QPainter& painter, Skin skin, const QSizeF& size) {
    const QPainterPath sheet = CalendarPaper::sheetPath(size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF reach(QPointF(-kShadowMargin, -kShadowMargin),
                       size + QSizeF(2 * kShadowMargin, 2 * kShadowMargin));
    // Must come before the clip, which would cut the shadow off at the sheet's outline.
    SoftShadow::paint(painter, reach, withAlpha(Qt::black, 0.6), 3,
                      [&](QPainter& p) { p.fillPath(sheet.translated(0.5, 2), Qt::black); });
    painter.setClipPath(sheet);
    painter.fillRect(QRectF(QPointF(), size), CalendarSkin::paperColor(skin));
    paintDecoration(painter, skin, size);
    // The grain blends with what is already there, so the paper and decoration have to come first.
    // Soft light can brighten or darken them, while the multiply pass below can only darken, by an
    // amount that grows with the wear. grainLayer inherits both the mode and the opacity.
    painter.setCompositionMode(QPainter::CompositionMode_SoftLight);
    painter.setOpacity(CalendarSkin::isDark(skin) ? 0.5 : 0.65);
    grainLayer(painter, size, false);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.setOpacity(0.6 * CalendarSkin::wear(skin));
    grainLayer(painter, size, true);
    painter.restore();
}

void paintOver(QPainter& painter, Skin skin, const QSizeF& size) {
    const QPainterPath sheet = CalendarPaper::sheetPath(size);
    const bool dark = CalendarSkin::isDark(skin);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(sheet);
    wearLayer(painter, skin, size);
    // Filled after the wear, so the stub covers the stains beneath it.
    const QPainterPath stub = CalendarPaper::stubPath(size.width());
    painter.fillPath(stub, withAlpha(Qt::white, dark ? 0.55 : 0.75));
    painter.strokePath(stub, flatPen(withAlpha(Qt::black, 0.16), 0.4));
    // The edge's stroke is centred on the outline, and the clip would remove its outer half.
    painter.setClipping(false);

    painter.strokePath(sheet, QPen(QBrush(diagonal(size, withAlpha(Qt::white, dark ? 0.25 : 0.6),
                                                   withAlpha(Qt::black, 0.3))),
                                   0.5));

    const QPointF corner(size.width(), size.height());
    const QPainterPath dogEar = CalendarPaper::dogEarPath(corner);
    // The area runs from 22 inside the corner to 2 beyond it. The shadow shifts up and left, so
    // that it falls on the page beside the turned corner.
    SoftShadow::paint(painter, QRectF(corner - QPointF(22, 22), QSizeF(24, 24)),
                      withAlpha(Qt::black, 0.5), 1.4,
                      [&](QPainter& p) { p.fillPath(dogEar.translated(-1, -0.8), Qt::black); });
    // An opaque base first, since the curl's colours are translucent and the shadow would show
    // through them.
    painter.fillPath(dogEar, CalendarSkin::paperColor(skin));
    // On a page of 200 by 200 the curl runs from (180, 180) to (195, 195), light towards the page
    // and dark towards the tip; past either end the outer colour continues.
    QLinearGradient curl(QPointF(0.9 * size.width(), 0.9 * size.height()),
                         QPointF(0.975 * size.width(), 0.975 * size.height()));
    curl.setColorAt(0, withAlpha(Qt::white, dark ? 0.2 : 0.35));
    curl.setColorAt(0.5, withAlpha(Qt::black, 0.1));
    curl.setColorAt(1, withAlpha(Qt::black, 0.32));
    painter.fillPath(dogEar, curl);
    painter.restore();
}

}  // namespace CalendarPaperPainter
