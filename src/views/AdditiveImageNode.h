#pragma once

#include <QSGGeometryNode>

class QSGTexture;

// A picture whose colours are added to what lies beneath it, so it only
// ever lightens: a compositor's "plus lighter". It needs a scene graph that
// runs shaders; the texture belongs to the caller and must outlive the node.
class AdditiveImageNode : public QSGGeometryNode {
public:
    explicit AdditiveImageNode(QSGTexture* texture);

    void setRect(const QRectF& rect);

private:
    QSGGeometry m_geometry;
    QRectF m_rect;
};
