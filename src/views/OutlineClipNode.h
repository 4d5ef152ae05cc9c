#pragma once

#include <QPainterPath>
#include <QSGClipNode>

// Clips what lies beneath it to the notch outline: exactly where the scene
// graph clips to shapes, to the outline's bounding rectangle on the software
// renderer, which clips to rectangles only.
class OutlineClipNode : public QSGClipNode {
public:
    OutlineClipNode();

    // The outline is symmetric about its vertical middle and crossed by each
    // row in one span, as the notch's and the island's are.
    void setOutline(const QPainterPath& outline);

private:
    QSGGeometry m_geometry;
    QPainterPath m_outline;
};
