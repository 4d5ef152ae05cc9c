#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QSizeF>
#include <array>
#include <memory>
#include <optional>

#include "views/HolidayParticles.h"

class QQuickWindow;
class WindowPixels;

// The holiday emoji drawn straight into the panel's window while nothing
// else in it changes. A step draws again only where emoji moved: what lay
// under them there, kept from the window's last frame, and the emoji where
// they are now, a few small rectangles, where a frame of the renderer would
// draw and send the whole window. The content laid over the layer still
// covers them as in the window's own frames: a picture of it is laid over
// each emoji. A frame the window draws itself is taken in: what it drew over
// an emoji now lies under it.
class HolidayWindowDrift : public QObject {
    Q_OBJECT
public:
    // The emoji drifting at once, each in its own column.
    static constexpr int particleCount = 16;
    using Centres = std::array<QPointF, particleCount>;

    HolidayWindowDrift(QQuickWindow& window, WindowPixels& pixels,
                       std::shared_ptr<const HolidayParticles> particles);
    // Puts back what lay under the emoji, unless a frame the window is
    // drawing does so.
    ~HolidayWindowDrift() override;

    // The content over the emoji as drawn, its top left at `origin`, in the
    // window's pixels; a null picture for none.
    void setContent(const QImage& content, QPoint origin);
    // Draws particle `i` centred on `centres[i]` (the layer's points; off
    // the layer for none), trimmed to `spans`, the layer of `size` with its
    // top left at `origin` in the window's points.
    void draw(const Centres& centres, const OutlineSpans& spans, QPointF origin, QSizeF size);

signals:
    // The window could not be read or written: its own frames must draw
    // the emoji.
    void failed();

private:
    struct Placed {
        QRectF target;  // in the window's pixels
        QRectF source;  // in the particles' picture
        QRect pixels;   // the target's whole pixels inside the window
    };

    // The window drew a frame over the emoji: what it drew is taken in and
    // they are drawn again.
    void frameDrawn();
    // Where each emoji goes now; false when the window cannot be read.
    bool place(QList<std::optional<Placed>>& placed);
    // Reads what the window shows under the layer as the clean picture.
    bool readClean();
    // With the gate held and no frame being drawn: draws `region` again.
    bool redraw(const QRegion& region);
    void compose(QImage& canvas, QPoint at, const Placed& placed) const;
    void fail();

    QPointer<QQuickWindow> m_window;
    WindowPixels& m_pixels;
    std::shared_ptr<const HolidayParticles> m_particles;
    QImage m_content;
    QPoint m_contentOrigin;
    // What the last step drew, to draw again after a frame of the window.
    Centres m_centres{};
    OutlineSpans m_spans;
    QPointF m_origin;
    QSizeF m_layerSize;
    bool m_placed = false;
    // What the window shows under the layer without the emoji, and what it
    // shows with them as last written, in the window's pixels at `m_area`.
    QRect m_area;
    QImage m_clean;
    QImage m_written;
    QList<std::optional<Placed>> m_shown;
    // Whether the window is drawing a frame, as its render thread tells.
    struct FrameGate;
    std::shared_ptr<FrameGate> m_gate;
    QList<QMetaObject::Connection> m_gateConnections;
    int m_stepsHeld = 0;
    bool m_failed = false;
};
