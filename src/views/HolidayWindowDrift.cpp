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

// Of what the window shows now, the part it drew again since it was last
// written, and elsewhere what lay under the emoji before.
void takeIn(const QImage& now, const QImage& written, QImage& clean) {
    for (int y = 0; y < now.height(); ++y) {
        const auto* shown = reinterpret_cast<const quint32*>(now.constScanLine(y));
        const auto* wrote = reinterpret_cast<const quint32*>(written.constScanLine(y));
        auto* kept = reinterpret_cast<quint32*>(clean.scanLine(y));
        for (int x = 0; x < now.width(); ++x)
            if (shown[x] != wrote[x]) kept[x] = shown[x];
    }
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
    if (!m_window || m_failed || m_clean.isNull()) return;
    const QMutexLocker lock(&m_gate->mutex);
    // A frame being drawn draws the whole window, or the emoji's own.
    if (m_gate->inFlight) return;
    QRegion shown;
    for (const auto& emoji : std::as_const(m_shown))
        if (emoji) shown += emoji->pixels;
    QList<std::pair<QPoint, QImage>> back;
    for (const QRect& rect : shown)
        back << std::pair(rect.topLeft(), m_clean.copy(rect.translated(-m_area.topLeft())));
    if (!back.isEmpty()) m_pixels.write(m_window, back);
}

void HolidayWindowDrift::setContent(const QImage& content, QPoint origin) {
    m_content = content.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_contentOrigin = origin;
}

void HolidayWindowDrift::draw(const Centres& centres, const OutlineSpans& spans, QPointF origin,
                              QSizeF size) {
    m_centres = centres;
    m_spans = spans;
    m_origin = origin;
    m_layerSize = size;
    m_placed = true;
    if (m_failed || !m_window) return;
    const QMutexLocker lock(&m_gate->mutex);
    // The frame's end draws them again; a frame begun and never ended (a
    // picture taken without showing it) holds them no longer than a few steps.
    if (m_gate->inFlight && ++m_stepsHeld <= kStepsHeld) return;
    m_gate->inFlight = false;
    m_stepsHeld = 0;
    QList<std::optional<Placed>> placed;
    if (!place(placed)) return fail();
    // Where an emoji moved, both where it was and where it is now.
    QRegion moved;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const auto& was = m_shown.value(i);
        const auto& now = placed[i];
        if (was.has_value() == now.has_value() &&
            (!now || (was->target == now->target && was->source == now->source)))
            continue;
        if (was) moved += was->pixels;
        if (now) moved += now->pixels;
    }
    m_shown = placed;
    if (!redraw(moved)) fail();
}

void HolidayWindowDrift::frameDrawn() {
    if (m_failed || !m_window || !m_placed) return;
    const QMutexLocker lock(&m_gate->mutex);
    if (m_gate->inFlight) return;  // another frame's end comes
    const QImage clean = m_clean;
    const QImage written = m_written;
    const QRect area = m_area;
    QList<std::optional<Placed>> placed;
    if (!place(placed)) return fail();
    // A frame at the same place drew some of the window again; one at
    // another size or place drew all of it.
    if (m_area == area && !clean.isNull()) {
        const QList<QImage> now = m_pixels.read(m_window, {m_area});
        if (now.size() != 1) return fail();
        m_clean = clean;
        takeIn(now.front(), written, m_clean);
        m_written = now.front();
    }
    m_shown = placed;
    QRegion shown;
    for (const auto& emoji : std::as_const(m_shown))
        if (emoji) shown += emoji->pixels;
    if (!redraw(shown)) fail();
}

bool HolidayWindowDrift::place(QList<std::optional<Placed>>& placed) {
    const qreal ratio = m_window->effectiveDevicePixelRatio();
    const QRect bounds(QPoint(0, 0), (QSizeF(m_window->size()) * ratio).toSize());
    placed.clear();
    for (int i = 0; i < particleCount; ++i) {
        const int which = i % m_particles->count();
        const auto shown = m_particles->place(which, m_centres[size_t(i)], m_spans);
        std::optional<Placed> emoji;
        if (shown) {
            const QRectF target(shown->shown.topLeft() * ratio + m_origin * ratio,
                                shown->shown.size() * ratio);
            const QRect pixels = target.toAlignedRect() & bounds;
            if (!pixels.isEmpty()) emoji = Placed{target, shown->source, pixels};
        }
        placed << emoji;
    }
    // The whole of the layer that the window shows: the emoji may go anywhere in it.
    const QRectF layer(m_origin * ratio, QSizeF(m_layerSize) * ratio);
    const QRect area = layer.toAlignedRect() & bounds;
    if (area == m_area && !m_clean.isNull()) return true;
    m_area = area;
    return readClean();
}

bool HolidayWindowDrift::readClean() {
    m_shown.clear();
    if (m_area.isEmpty()) {
        m_clean = m_written = QImage();
        return true;
    }
    const QList<QImage> shown = m_pixels.read(m_window, {m_area});
    if (shown.size() != 1) return false;
    m_clean = m_written = shown.front();
    return true;
}

bool HolidayWindowDrift::redraw(const QRegion& region) {
    if (region.isEmpty() || m_clean.isNull()) return true;
    QList<std::pair<QPoint, QImage>> writes;
    for (const QRect& rect : region& m_area) {
        QImage canvas = m_clean.copy(rect.translated(-m_area.topLeft()));
        for (const auto& emoji : std::as_const(m_shown))
            if (emoji && emoji->pixels.intersects(rect)) compose(canvas, rect.topLeft(), *emoji);
        QPainter written(&m_written);
        written.setCompositionMode(QPainter::CompositionMode_Source);
        written.drawImage(rect.topLeft() - m_area.topLeft(), canvas);
        writes << std::pair(rect.topLeft(), canvas);
    }
    return writes.isEmpty() || m_pixels.write(m_window, writes);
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
    m_shown.clear();
    emit failed();
}
