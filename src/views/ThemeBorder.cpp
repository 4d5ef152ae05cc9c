/*
 * Draws a theme's edge as strokes along the notch outline, with soft glows made by SoftShadow. The
 * item's paint passes its shape, bounds and tint to the static paint, which picks the strokes by
 * theme. Wide and soft layers come first and thin lines last, so that the sharp ones stay on top.
 */
#include "views/ThemeBorder.h"

#include <QLinearGradient>
#include <QPainter>

#include "core/SoftShadow.h"
#include "core/SystemColors.h"

using namespace SystemColors;

namespace {

// Strokes are centred on the outline, with butt caps and mitred joins.
QPen strokePen(const QBrush& brush, qreal width) {
    QPen pen(brush, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    return pen;
}

void stroke(QPainter& p, const QPainterPath& path, const QBrush& brush, qreal width) {
    p.strokePath(path, strokePen(brush, width));
}

// Hands the stroke over as a drawing callback, with the glow's colour and radius passed apart from
// it.
void glow(QPainter& p, const QRectF& frame, const QPainterPath& path, qreal width,
          const QColor& color, qreal radius) {
    SoftShadow::paint(p, frame, color, radius,
                      [&](QPainter& g) { stroke(g, path, Qt::black, width); });
}

}  // namespace

// Matches the Classic case in paint, which returns without drawing.
bool ThemeBorder::blank() const {
    return notchTheme() == NotchTheme::Classic;
}

void ThemeBorder::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    paint(*painter, notchTheme(), shape(), boundingRect(), tint());
}

void ThemeBorder::paint(QPainter& p, NotchTheme theme, const NotchShape& shape, const QRectF& frame,
                        const QColor& tint) {
    const QPainterPath outline = shape.path(frame);
    switch (theme.value()) {
        case NotchTheme::Classic:
            return;
        case NotchTheme::Neon:
            glow(p, frame, outline, 2, tint, 4);
            glow(p, frame, outline, 2, withAlpha(tint, 0.7), 12);
            stroke(p, outline, withAlpha(tint, 0.85), 2);
            // The thin white line runs along the middle of the 2 point tint line, leaving 0.7 of
            // tint on either side.
            stroke(p, outline, grey(1, 0.75), 0.6);
            return;
        case NotchTheme::Bubble: {
            QLinearGradient rim(frame.topLeft(), frame.bottomLeft());
            rim.setColorAt(0, grey(1, 0.75));
            rim.setColorAt(0.5, grey(1, 0.15));
            rim.setColorAt(1, grey(1, 0.35));
            stroke(p, outline, rim, 1.2);
            // Only the inner half of the soft glow shows.
            p.save();
            // Intersecting keeps a clip the caller may have set, and the save and restore around
            // it confine the change to this glow.
            p.setClipPath(outline, Qt::IntersectClip);
            glow(p, frame, outline, 6, grey(1, 0.12), 5);
            p.restore();
            return;
        }
        case NotchTheme::Terminal:
            // A dark band 4 wide lies under the 1 point tint line, so 1.5 of it shows on either
            // side.
            stroke(p, outline, grey(0.12), 4);
            glow(p, frame, outline, 1, withAlpha(tint, 0.7), 5);
            stroke(p, outline, withAlpha(tint, 0.5), 1);
            return;
        case NotchTheme::Luxe: {
            // The two strokes cast one shadow together; the inner line follows the
            // outline fitted into the inset frame.
            const QPainterPath inner = shape.path(frame.adjusted(1.5, 1.5, -1.5, -1.5));
            QLinearGradient gold(frame.topLeft(), frame.bottomRight());
            gold.setColorAt(0, QColor::fromRgbF(1.0f, 0.92f, 0.65f));
            gold.setColorAt(0.3, QColor::fromRgbF(0.75f, 0.55f, 0.20f));
            gold.setColorAt(0.55, QColor::fromRgbF(1.0f, 0.86f, 0.50f));
            gold.setColorAt(0.8, QColor::fromRgbF(0.55f, 0.38f, 0.12f));
            gold.setColorAt(1, QColor::fromRgbF(0.95f, 0.80f, 0.45f));
            // Used twice, first as the source of the shadow and then for the visible strokes, so
            // both have the same shape.
            auto strokes = [&](QPainter& g) {
                stroke(g, outline, gold, 2.5);
                // Along a straight edge the gold reaches 1.25 inwards and this line covers 1.2 to
                // 1.8, so it sits right against the gold's inner rim.
                stroke(g, inner, grey(0, 0.5), 0.6);
            };
            SoftShadow::paint(p, frame, withAlpha(tint, 0.35), 6, strokes);
            strokes(p);
            return;
        }
        case NotchTheme::Galaxy:
            stroke(p, outline, grey(1, 0.08), 1);
            return;
    }
}
