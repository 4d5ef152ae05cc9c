/*
 * Turns an outline path into a triangle strip that the scene graph can clip to, built from the
 * left half of the outline and its mirror image.
 */
#include "views/OutlineClipNode.h"

#include <QPolygonF>
#include <algorithm>

OutlineClipNode::OutlineClipNode() : m_geometry(QSGGeometry::defaultAttributes_Point2D(), 0) {
    m_geometry.setDrawingMode(QSGGeometry::DrawTriangleStrip);
    setGeometry(&m_geometry);
    setIsRectangular(false);
}

void OutlineClipNode::setOutline(const QPainterPath& outline) {
    if (outline == m_outline) return;
    m_outline = outline;
    const QRectF bounds = outline.boundingRect();
    const double middle = bounds.center().x();
    // The left edge from top to bottom, each point paired with its mirror
    // image: a strip of one quad between each two rows.
    QList<QPointF> left;
    for (const QPointF& point : outline.toFillPolygon())
        if (point.x() <= middle) left << point;
    std::sort(left.begin(), left.end(), [](QPointF a, QPointF b) {
        // Ties in y are ordered by x, which puts equal points side by side; std::unique removes
        // only neighbours.
        return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
    });
    left.erase(std::unique(left.begin(), left.end()), left.end());
    m_geometry.allocate(int(left.size()) * 2);
    QSGGeometry::Point2D* vertex = m_geometry.vertexDataAsPoint2D();
    // With the middle at 100, a point at x = 30 is paired with one at 170.
    for (const QPointF& point : left) {
        (vertex++)->set(float(point.x()), float(point.y()));
        (vertex++)->set(float(2 * middle - point.x()), float(point.y()));
    }
    setClipRect(bounds);
    // Tells the renderer that the vertices have changed.
    markDirty(DirtyGeometry);
}
