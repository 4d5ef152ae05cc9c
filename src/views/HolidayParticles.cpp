/*
 * Draws a holiday's emoji once, side by side, into one image, then works out for a given centre
 * which part of that image goes where without crossing the outline. The outline is reduced to the
 * points of its left edge, and the right edge is taken as their mirror image. Until
 * OutlineSpans::set has supplied those points, every trim comes back empty and no particle is
 * placed. Placing changes no state, so one set of particles serves many frames.
 */
#include "views/HolidayParticles.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/EmojiFont.h"

void OutlineSpans::set(const QPainterPath& outline) {
    m_bounds = outline.boundingRect();
    m_left.clear();
    const double middle = m_bounds.center().x();
    for (const QPointF& point : outline.toFillPolygon())
        if (point.x() <= middle) m_left.push_back(point);
    // Of the points of one row, the innermost counts.
    std::sort(m_left.begin(), m_left.end(), [](QPointF a, QPointF b) {
        // The larger x sorts first within a row, so unique, which keeps the first of equals,
        // leaves the innermost. Heights then strictly increase, which keeps the division in leftAt
        // away from zero.
        return a.y() < b.y() || (a.y() == b.y() && a.x() > b.x());
    });
    m_left.erase(std::unique(m_left.begin(), m_left.end(),
                             [](QPointF a, QPointF b) { return a.y() == b.y(); }),
                 m_left.end());
}

QRectF OutlineSpans::inside(const QRectF& rect) const {
    const double top = std::max(rect.top(), m_bounds.top());
    const double bottom = std::min(rect.bottom(), m_bounds.bottom());
    if (m_left.empty() || bottom <= top) return {};
    double left = std::max(leftAt(top), leftAt(bottom));
    // The edge is straight between neighbouring points, so its innermost x lies at the top, the
    // bottom or a point between them.
    for (const QPointF& point : m_left)
        if (point.y() > top && point.y() < bottom) left = std::max(left, point.x());
    // With bounds from 0 to 200 and a left edge at 12, the right edge is 188.
    const double right = 2 * m_bounds.center().x() - left;
    const QRectF kept(QPointF(std::max(rect.left(), left), top),
                      QPointF(std::min(rect.right(), right), bottom));
    return kept.width() > 0 ? kept : QRectF();
}

// Needs at least one point, which inside checks first. Heights beyond the ends take the end
// point's x; between (0, 0) and (10, 20), height 5 gives 2.5.
double OutlineSpans::leftAt(double y) const {
    const auto after = std::lower_bound(m_left.begin(), m_left.end(), y,
                                        [](QPointF p, double v) { return p.y() < v; });
    if (after == m_left.begin()) return m_left.front().x();
    if (after == m_left.end()) return m_left.back().x();
    const QPointF b = *after;
    const QPointF a = *(after - 1);
    return a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y());
}

HolidayParticles::HolidayParticles(const QStringList& particles, qreal ratio)
    : m_particles(particles), m_ratio(ratio) {
    const QFont font = EmojiFont::font(pixelSize);
    const QFontMetricsF metrics(font);
    // A pixel apart, so that smoothing never blends in a neighbour.
    double x = 1;
    for (const QString& particle : particles) {
        const QSizeF size(metrics.horizontalAdvance(particle), metrics.height());
        const QSizeF pixels(std::ceil(size.width() * ratio), std::ceil(size.height() * ratio));
        m_cells.emplace_back(QPointF(x, 1), pixels);
        m_sizes.push_back(size);
        x += pixels.width() + 2;
    }
    double height = 0;
    for (const QRectF& cell : m_cells) height = std::max(height, cell.height());
    m_image = QImage(QSize(int(x), int(height) + 2), QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    QPainter painter(&m_image);
    painter.setFont(font);
    painter.scale(ratio, ratio);
    for (qsizetype i = 0; i < particles.size(); ++i) {
        const QRectF& cell = m_cells[size_t(i)];
        // Cells are in pixels but the painter is scaled, hence the division; the ascent is added
        // because text is drawn from its baseline.
        painter.drawText(QPointF(cell.x() / ratio, cell.y() / ratio + metrics.ascent()),
                         particles[i]);
    }
}

std::optional<HolidayParticles::Placed> HolidayParticles::place(int which, QPointF centre,
                                                                const OutlineSpans& spans) const {
    // The index is not checked: it must be below count().
    const QSizeF textSize = m_sizes[size_t(which)];
    const QRectF whole(centre - QPointF(textSize.width(), textSize.height()) / 2, textSize);
    const QRectF shown = spans.inside(whole);
    if (shown.isEmpty()) return std::nullopt;
    const QRectF& cell = m_cells[size_t(which)];
    // Image pixels per point: a cell 22 wide for a text 11 wide gives 2, so trimming 3 points off
    // the left starts the source 6 pixels into the cell.
    const double sx = cell.width() / whole.width();
    const double sy = cell.height() / whole.height();
    return Placed{shown, QRectF(cell.x() + (shown.x() - whole.x()) * sx,
                                cell.y() + (shown.y() - whole.y()) * sy, shown.width() * sx,
                                shown.height() * sy)};
}
