#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <optional>
#include <vector>

// Where each row of the notch outline begins and ends: the outline is
// symmetric about its vertical middle and each row crosses it in one span.
class OutlineSpans {
public:
    void set(const QPainterPath& outline);
    // The part of `rect` that every one of its rows has inside the outline;
    // empty when none.
    QRectF inside(const QRectF& rect) const;

private:
    double leftAt(double y) const;

    QRectF m_bounds;
    std::vector<QPointF> m_left;  // top to bottom
};

// The holiday's emoji side by side, each laid out once in the emoji face at
// a pixel density: a frame only chooses among them and places them.
class HolidayParticles {
public:
    static constexpr int pixelSize = 11;
    static constexpr double opacity = 0.5;

    HolidayParticles(const QStringList& particles, qreal ratio);

    bool builtFor(const QStringList& particles, qreal ratio) const {
        return particles == m_particles && ratio == m_ratio;
    }
    const QImage& image() const { return m_image; }
    int count() const { return int(m_particles.size()); }

    // Particle `which` centred on `centre`, trimmed to the outline: where it
    // shows, in the layer's points, and the part of the image drawn there,
    // in its pixels. None where nothing of it is inside.
    struct Placed {
        QRectF shown;
        QRectF source;
    };
    std::optional<Placed> place(int which, QPointF centre, const OutlineSpans& spans) const;

private:
    QStringList m_particles;
    qreal m_ratio;
    QImage m_image;
    std::vector<QRectF> m_cells;  // in the image's pixels, a pixel apart
    std::vector<QSizeF> m_sizes;  // the texts' own sizes, in points
};
