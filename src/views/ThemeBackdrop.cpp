/*
 * Paints a theme's background in layers, each blended over the ones before, so their order shapes
 * the result. The item's own paint fills the outline, clips to it and hands over to the static
 * paint, which picks the layers by theme. The grid, scanline and stripe functions only compute
 * geometry with its origin at 0, 0; the drawing code moves it to the frame.
 */
#include "views/ThemeBackdrop.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cstdint>

#include "core/SystemColors.h"

using namespace SystemColors;

namespace {

// A radial glow from `inner` at radius 0 to clear at `radius`.
void radialGlow(QPainter& p, const QRectF& frame, QPointF centre, qreal radius,
                const QColor& inner) {
    // Past the radius the gradient's default spread repeats its last, clear stop, so filling the
    // whole frame leaves the area outside the glow untouched.
    QRadialGradient g(centre, radius);
    g.setColorAt(0, inner);
    g.setColorAt(1, withAlpha(inner, 0));
    p.fillRect(frame, g);
}

// Spaces the colours evenly from top to bottom, three of them at 0, 0.5 and 1. Needs at least two,
// as the divisor is the count less one.
void verticalGradient(QPainter& p, const QRectF& frame, const QList<QColor>& colors) {
    QLinearGradient g(frame.topLeft(), frame.bottomLeft());
    for (int i = 0; i < colors.size(); ++i) g.setColorAt(qreal(i) / (colors.size() - 1), colors[i]);
    p.fillRect(frame, g);
}

void drawNeonGrid(QPainter& p, const QRectF& frame, const QColor& tint) {
    // The grid fades in towards the bottom: draw it apart, then mask it.
    const qreal dpr = p.device()->devicePixelRatioF();
    // Sized in device pixels to stay sharp: a frame of 300 × 200 at a ratio of 2 gets 600 × 400
    // pixels, while the ratio set below keeps the drawing in logical units.
    QImage layer((frame.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull()) return;
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        // The inner block ends this painter before the layer is drawn onto the target.
        QPainter g(&layer);
        g.setRenderHint(QPainter::Antialiasing);
        const auto grid = ThemeBackdrop::neonGrid(frame.width(), frame.height());
        g.setPen(QPen(withAlpha(tint, 0.07), 1));
        g.drawLines(grid.rays);
        for (const QRectF& bar : grid.bars) g.fillRect(bar, withAlpha(tint, 0.06));
        QLinearGradient mask(0, 0, 0, frame.height());
        mask.setColorAt(0, Qt::transparent);
        mask.setColorAt(1, Qt::black);
        // This mode keeps what is already drawn and scales it by the mask's alpha, so the black
        // itself does not show. Halfway down, a ray of 0.07 is left with 0.035.
        g.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        g.fillRect(QRectF(QPointF(), frame.size()), mask);
    }
    p.drawImage(frame.topLeft(), layer);
}

}  // namespace

ThemeBackdrop::ThemeBackdrop(QQuickItem* parent) : ThemedOutlineItem(parent) {
    connect(this, &ThemeBackdrop::fillChanged, this, [this] { update(); });
}

void ThemeBackdrop::setFill(const QColor& fill) {
    if (fill == m_fill) return;
    m_fill = fill;
    emit fillChanged();
}

// Classic adds no layers of its own, so with a clear fill nothing would be drawn.
bool ThemeBackdrop::blank() const {
    return m_fill.alpha() == 0 && notchTheme() == NotchTheme::Classic;
}

void ThemeBackdrop::paint(QPainter* painter) {
    const QRectF frame = boundingRect();
    painter->setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = shape().path(frame);
    painter->fillPath(outline, m_fill);
    // The theme layers fill whole rectangles; the clip is what keeps them inside the outline.
    painter->setClipPath(outline);
    paint(*painter, notchTheme(), frame, tint());
}

void ThemeBackdrop::paint(QPainter& p, NotchTheme theme, const QRectF& frame, const QColor& tint) {
    const qreal w = frame.width(), h = frame.height();
    // Maps fractions of the frame to points. Values beyond 1 are allowed: in a frame of 300 × 200
    // at the origin, (0.5, 1.1) is (150, 220), below the bottom edge, so only the upper part of
    // such a glow shows.
    auto at = [&](qreal ux, qreal uy) { return QPointF(frame.x() + ux * w, frame.y() + uy * h); };
    switch (theme.value()) {
        case NotchTheme::Classic:
            return;
        case NotchTheme::Neon:
            verticalGradient(p, frame, {grey(0.02), grey(0.05)});
            drawNeonGrid(p, frame, tint);
            radialGlow(p, frame, at(0.5, 1), 260, withAlpha(tint, 0.28));
            radialGlow(p, frame, at(0.5, 0), 200, withAlpha(tint, 0.12));
            return;
        case NotchTheme::Bubble: {
            verticalGradient(
                p, frame,
                {QColor::fromRgbF(0.16f, 0.24f, 0.30f), QColor::fromRgbF(0.09f, 0.13f, 0.20f)});
            // The sheen ends at 35% of the height; below that the clear last stop carries on.
            QLinearGradient sheen(at(0.5, 0), at(0.5, 0.35));
            sheen.setColorAt(0, grey(1, 0.16));
            sheen.setColorAt(1, grey(1, 0));
            p.fillRect(frame, sheen);
            return;
        }
        case NotchTheme::Terminal: {
            p.fillRect(frame, QColor::fromRgbF(0.01f, 0.05f, 0.025f));
            radialGlow(p, frame, frame.center(), 420, withAlpha(tint, 0.13));
            for (const QRectF& line : terminalScanlines(w, h))
                p.fillRect(line.translated(frame.topLeft()), grey(0, 0.45));
            QRadialGradient vignette(frame.center(), 520);
            vignette.setColorAt(0, grey(0, 0));
            // The second clear stop keeps a disc of radius 120 free of shade; from there it
            // darkens to 0.55 at radius 520.
            vignette.setColorAt(120.0 / 520.0, grey(0, 0));
            vignette.setColorAt(1, grey(0, 0.55));
            p.fillRect(frame, vignette);
            return;
        }
        case NotchTheme::Luxe:
            verticalGradient(p, frame, {grey(0.03), QColor::fromRgbF(0.10f, 0.075f, 0.035f)});
            for (const Stripe& s : luxeLines(w, h))
                p.fillRect(s.rect.translated(frame.topLeft()), withAlpha(tint, s.opacity));
            radialGlow(p, frame, at(0.5, 1.1), 320, withAlpha(tint, 0.16));
            return;
        case NotchTheme::Galaxy:
            verticalGradient(
                p, frame,
                {QColor::fromRgbF(0.01f, 0.01f, 0.04f), QColor::fromRgbF(0.07f, 0.03f, 0.16f),
                 QColor::fromRgbF(0.02f, 0.05f, 0.15f)});
            radialGlow(p, frame, at(0.72, 0.85), 240, QColor::fromRgbF(0.6f, 0.2f, 0.9f, 0.4f));
            radialGlow(p, frame, at(0.22, 0.95), 210, QColor::fromRgbF(0.15f, 0.4f, 1.0f, 0.3f));
            radialGlow(p, frame, frame.center(), 160, withAlpha(pink(), 0.18));
            return;
    }
}

ThemeBackdrop::NeonGrid ThemeBackdrop::neonGrid(double w, double h) {
    NeonGrid grid;
    // The rays meet 0.6 of the height above the frame. Their 25 lower ends are a tenth of the
    // width apart, from -0.7 to 1.7 widths, so the outer ones leave through the sides.
    const QPointF vanishing(0.5 * w, -0.6 * h);
    for (int i = -12; i <= 12; ++i)
        grid.rays << QLineF(vanishing, QPointF(0.5 * w + i * w / 10, h));
    if (h <= 0) return grid;
    // The gaps grow by 1.35 each step, so the loop ends after a handful of lines.
    double y = 0.45 * h, gap = 8;
    // For a height of 200 the bars lie at 90, 98, 108.8, about 123.4, 143.1 and 169.6; the next,
    // at about 205.5, is past the bottom.
    while (y < h) {
        grid.bars << QRectF(0, y, w, 1);
        y += gap;
        gap *= 1.35;
    }
    return grid;
}

QList<QRectF> ThemeBackdrop::terminalScanlines(double w, double h) {
    QList<QRectF> lines;
    for (double y = 0; y < h; y += 3) lines << QRectF(0, y, w, 1.2);
    return lines;
}

QList<ThemeBackdrop::Stripe> ThemeBackdrop::luxeLines(double w, double h) {
    // A fixed-seed generator: the texture depends only on the height and does
    // not flicker between redraws.
    QList<Stripe> stripes;
    std::uint64_t s = 42;
    for (double y = 0; y < h; y += 2) {
        // The unsigned product wraps at 64 bits by design of such a generator. The upper 24 bits,
        // which vary better than the low ones, give a u from 0 to just under 1, so the opacity
        // stays below 0.05.
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        const double u = double(s >> 40) / double(1 << 24);
        stripes << Stripe{QRectF(0, y, w, 1), 0.05 * u};
    }
    return stripes;
}
