#include "views/HolidayWindowDrift.h"

#include <QMutexLocker>
#include <QPainter>
#include <QQuickWindow>
#include <QRegion>
#include <utility>

#include "platform/WindowPixels.h"

// Held while a step reads and writes the window, and while a frame begins:
// a frame then sends its pixels after the step's, never between a step's
// reading and its writing. The render thread reaches it through its own
// share, so that it outlives the drift while a frame is under way.
struct HolidayWindowDrift::FrameGate {
    QMutex mutex;
    bool inFlight = false;
};

namespace {

constexpr int kStepsHeld = 5;

// Of what the window shows now where an emoji was written, the part the
// window drew again since, and elsewhere what lay under the emoji before.
QImage takeIn(const QImage& now, const QImage& drawn, const QImage& under) {
    QImage merged = under;
    for (int y = 0; y < now.height(); ++y) {
        const auto* shown = reinterpret_cast<const quint32*>(now.constScanLine(y));
        const auto* wrote = reinterpret_cast<const quint32*>(drawn.constScanLine(y));
        auto* kept = reinterpret_cast<quint32*>(merged.scanLine(y));
        for (int x = 0; x < now.width(); ++x)
            if (shown[x] != wrote[x]) kept[x] = shown[x];
    }
    return merged;
}

}  // namespace

HolidayWindowDrift::HolidayWindowDrift(QQuickWindow& window, WindowPixels& pixels,
                                       std::shared_ptr<const HolidayParticles> particles)
    : m_window(&window),
      m_pixels(pixels),
      m_particles(std::move(particles)),
      m_gate(std::make_shared<FrameGate>()) {
    // On the render thread; a frame has ended once its pixels are sent.
    const std::shared_ptr<FrameGate> gate = m_gate;
    m_gateConnections << connect(
        &window, &QQuickWindow::beforeFrameBegin, &window,
        [gate] {
            const QMutexLocker lock(&gate->mutex);
            gate->inFlight = true;
        },
        Qt::DirectConnection);
    const auto ended = [gate] {
        const QMutexLocker lock(&gate->mutex);
        gate->inFlight = false;
    };
    m_gateConnections << connect(&window, &QQuickWindow::afterFrameEnd, &window, ended,
                                 Qt::DirectConnection);
    m_gateConnections << connect(&window, &QQuickWindow::frameSwapped, &window, ended,
                                 Qt::DirectConnection);
    connect(&window, &QQuickWindow::frameSwapped, this, &HolidayWindowDrift::frameDrawn,
            Qt::QueuedConnection);
}

HolidayWindowDrift::~HolidayWindowDrift() {
    for (const QMetaObject::Connection& connection : std::as_const(m_gateConnections))
        disconnect(connection);
    if (!m_window || m_failed || m_patches.isEmpty()) return;
    const QMutexLocker lock(&m_gate->mutex);
    // A frame being drawn draws the whole window, or the emoji's own.
    if (m_gate->inFlight) return;
    QList<std::pair<QPoint, QImage>> back;
    for (const Patch& patch : std::as_const(m_patches))
        back << std::pair(patch.rect.topLeft(), patch.under);
    m_pixels.write(m_window, back);
}

void HolidayWindowDrift::setContent(const QImage& content, QPoint origin) {
    m_content = content.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_contentOrigin = origin;
}

void HolidayWindowDrift::draw(const Centres& centres, const OutlineSpans& spans, QPointF origin) {
    m_centres = centres;
    m_spans = spans;
    m_origin = origin;
    m_placed = true;
    if (m_failed || !m_window) return;
    const QMutexLocker lock(&m_gate->mutex);
    // The frame's end draws them again; a frame begun and never ended (a
    // picture taken without showing it) holds them no longer than a few steps.
    if (m_gate->inFlight && ++m_stepsHeld <= kStepsHeld) return;
    m_gate->inFlight = false;
    m_stepsHeld = 0;
    if (!drawLocked()) fail();
}

void HolidayWindowDrift::frameDrawn() {
    if (m_failed || !m_window || !m_placed) return;
    const QMutexLocker lock(&m_gate->mutex);
    if (m_gate->inFlight) return;  // another frame's end comes
    const qreal ratio = m_window->effectiveDevicePixelRatio();
    const QSize size = (QSizeF(m_window->size()) * ratio).toSize();
    // A window drawn at another size was drawn whole.
    if (size != m_windowPixels) {
        m_patches.clear();
    } else if (!m_patches.isEmpty()) {
        QList<QRect> rects;
        for (const Patch& patch : std::as_const(m_patches)) rects << patch.rect;
        const QList<QImage> now = m_pixels.read(m_window, rects);
        if (now.size() != rects.size()) return fail();
        for (qsizetype i = 0; i < m_patches.size(); ++i) {
            Patch& patch = m_patches[i];
            patch.under = takeIn(now[i], patch.drawn, patch.under);
        }
    }
    if (!drawLocked()) fail();
}

bool HolidayWindowDrift::drawLocked() {
    const qreal ratio = m_window->effectiveDevicePixelRatio();
    const QSize size = (QSizeF(m_window->size()) * ratio).toSize();
    if (size != m_windowPixels) m_patches.clear();
    m_windowPixels = size;
    const QRect bounds(QPoint(0, 0), size);
    // What lay under the emoji goes back first: the reads below see it.
    QList<std::pair<QPoint, QImage>> back;
    for (const Patch& patch : std::as_const(m_patches))
        back << std::pair(patch.rect.topLeft(), patch.under);
    m_patches.clear();
    if (!back.isEmpty() && !m_pixels.write(m_window, back)) return false;

    QList<Placed> placed;
    QRegion region;
    for (int i = 0; i < particleCount; ++i) {
        const int which = i % m_particles->count();
        const auto shown = m_particles->place(which, m_centres[size_t(i)], m_spans);
        if (!shown) continue;
        const QRectF target(shown->shown.topLeft() * ratio + m_origin * ratio,
                            shown->shown.size() * ratio);
        const QRect pixels = target.toAlignedRect() & bounds;
        if (pixels.isEmpty()) continue;
        placed << Placed{target, shown->source, pixels};
        region += pixels;
    }
    const QList<QRect> rects(region.begin(), region.end());
    if (rects.isEmpty()) return true;
    const QList<QImage> under = m_pixels.read(m_window, rects);
    if (under.size() != rects.size()) return false;
    QList<std::pair<QPoint, QImage>> writes;
    for (qsizetype r = 0; r < rects.size(); ++r) {
        QImage canvas = under[r];
        for (const Placed& emoji : std::as_const(placed))
            if (emoji.pixels.intersects(rects[r])) compose(canvas, rects[r].topLeft(), emoji);
        writes << std::pair(rects[r].topLeft(), canvas);
        m_patches << Patch{rects[r], under[r], canvas};
    }
    return m_pixels.write(m_window, writes);
}

// What the window's own frame draws there: the emoji over what lies under
// it, and the content over both. With the picture under it U, the content
// C (alpha a) and the emoji E (alpha e), that frame shows
// C + (1 - a)(E + (1 - e)B) where U = C + (1 - a)B, which is
// U(1 - e) + [eC + (1 - a)E]: the bracket laid over U.
void HolidayWindowDrift::compose(QImage& canvas, QPoint at, const Placed& emoji) const {
    QImage drawn(emoji.pixels.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setOpacity(HolidayParticles::opacity);
        painter.drawImage(emoji.target.translated(-emoji.pixels.topLeft()), m_particles->image(),
                          emoji.source);
    }
    if (!m_content.isNull()) {
        const QImage content = m_content.copy(emoji.pixels.translated(-m_contentOrigin));
        QImage covered = content;
        QPainter masking(&covered);
        masking.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        masking.drawImage(0, 0, drawn);
        masking.end();
        QPainter painter(&drawn);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.drawImage(0, 0, content);
        painter.setCompositionMode(QPainter::CompositionMode_Plus);
        painter.drawImage(0, 0, covered);
    }
    QPainter painter(&canvas);
    painter.drawImage(emoji.pixels.topLeft() - at, drawn);
}

void HolidayWindowDrift::fail() {
    if (m_failed) return;
    m_failed = true;
    m_patches.clear();
    emit failed();
}
