#include "views/HolidayLayerItem.h"

#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGOpacityNode>
#include <QSGTexture>
#include <QSGTransformNode>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/PeriodicTimeline.h"
#include "core/SystemColors.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/WindowPixels.h"
#include "views/HolidayWindowDrift.h"

// Where the particles stand, handed from the item on a frame of the motion
// clock to its node, which takes them when that frame is drawn, on the
// render thread while the item may run on.
class HolidayLayerDrift {
public:
    void set(const HolidayLayerItem::Centres& centres) {
        const QMutexLocker lock(&m_mutex);
        m_centres = centres;
        m_pending = true;
    }

    // The centres set since they were last taken, if any.
    std::optional<HolidayLayerItem::Centres> take() {
        const QMutexLocker lock(&m_mutex);
        if (!m_pending) return std::nullopt;
        m_pending = false;
        return m_centres;
    }

private:
    QMutex m_mutex;
    HolidayLayerItem::Centres m_centres{};
    bool m_pending = false;
};

namespace {

using SystemColors::withAlpha;

double frac(double v) {
    return v - std::trunc(v);
}

// The gradient is clear above this share of the height: only the band below
// it is drawn.
constexpr double kClearAbove = 0.35;
// Every this many frames in the window's own frames the emoji hold still
// for the next few to see whether anything else moves; twice as long after
// each time something did, up to the longest.
constexpr int kProbeEvery = 48;
constexpr int kLongestProbeEvery = 192;
// A new tab is looked at once its opening has settled, and again soon.
constexpr int kProbeAfterTab = 18;
constexpr int kProbeFrames = 3;
// Frames of the window this many seconds after the layer asked for one
// are its own (a picture of the content, the emoji leaving its frames).
constexpr double kOwnFrames = 0.2;
// So many frames of the window within a second: something else moves, and
// the window's own frames draw the emoji again.
constexpr int kBusyFrames = 3;
// The content's picture is taken again once the window drew nothing new
// for so long.
constexpr double kContentSettles = 0.3;

// The gradient's band, cut to the outline, at the window's pixel density.
QImage gradientImage(const Holiday& holiday, const QPainterPath& outline, QSizeF size, double band,
                     qreal ratio) {
    QImage image((QSizeF(size.width(), size.height() - band) * ratio).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0, -band);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(kClearAbove, Qt::transparent);
    gradient.setColorAt(0.8, withAlpha(holiday.firstColor(), 0.22f));
    gradient.setColorAt(1.0, withAlpha(holiday.lastColor(), 0.3f));
    painter.fillPath(outline, gradient);
    return image;
}

// A node that groups others, as an identity transform: the software
// renderer redraws a node that moved, or was added, from its parent's saved
// state, which it keeps for transform, clip and opacity nodes only.
class GroupNode : public QSGTransformNode {};

class ParticlesNode : public QSGOpacityNode {
public:
    ParticlesNode(QQuickWindow& window, std::shared_ptr<const HolidayParticles> particles)
        : m_particles(std::move(particles)) {
        m_texture.reset(window.createTextureFromImage(m_particles->image()));
        m_texture->setFiltering(QSGTexture::Linear);
        setOpacity(HolidayParticles::opacity);
        for (int i = 0; i < HolidayLayerItem::particleCount; ++i) {
            auto* node = window.createImageNode();
            node->setTexture(m_texture.get());
            node->setFiltering(QSGTexture::Linear);
            appendChildNode(node);
            m_nodes.push_back(node);
        }
    }

    bool builtFrom(const HolidayParticles* particles) const {
        return particles == m_particles.get();
    }

    // Each particle at its centre, trimmed to the outline; only those that
    // moved are set again, unless the layer's size changed.
    void place(const HolidayLayerItem::Centres& centres, QSizeF size, const OutlineSpans& spans) {
        const bool resized = size != m_placedSize;
        m_placedSize = size;
        for (int i = 0; i < HolidayLayerItem::particleCount; ++i) {
            const QPointF centre = centres[size_t(i)];
            if (!resized && m_placed[size_t(i)] && *m_placed[size_t(i)] == centre) continue;
            m_placed[size_t(i)] = centre;
            const int which = HolidayLayerItem::particleIndex(i, m_particles->count());
            const auto shown = m_particles->place(which, centre, spans);
            QSGImageNode* node = m_nodes[size_t(i)];
            node->setRect(shown ? shown->shown : QRectF());
            if (shown) node->setSourceRect(shown->source);
        }
    }

private:
    std::shared_ptr<const HolidayParticles> m_particles;
    std::unique_ptr<QSGTexture> m_texture;
    std::vector<QSGImageNode*> m_nodes;
    QSizeF m_placedSize;
    std::array<std::optional<QPointF>, HolidayLayerItem::particleCount> m_placed;
};

class LayerNode : public GroupNode {
public:
    // The drifting particles are moved in preprocess(), as each frame is
    // drawn, to where the item last handed them.
    explicit LayerNode(std::shared_ptr<HolidayLayerDrift> drift) : m_drift(std::move(drift)) {
        setFlag(UsePreprocess);
    }

    // The gradient, painted again only when the layer's size, outline,
    // colours or pixel density changed.
    void setGradient(QQuickWindow& window, const Holiday& holiday, const QPainterPath& outline,
                     QSizeF size) {
        const qreal ratio = window.effectiveDevicePixelRatio();
        if (m_gradient && outline == m_outline && size == m_size && ratio == m_ratio &&
            holiday.colors == m_colors)
            return;
        m_outline = outline;
        m_size = size;
        m_ratio = ratio;
        m_colors = holiday.colors;
        m_spans.set(outline);
        const double band = std::floor(size.height() * kClearAbove);
        const QImage image = gradientImage(holiday, outline, size, band, ratio);
        if (!m_gradient) {
            m_gradient = window.createImageNode();
            m_gradient->setFiltering(QSGTexture::Linear);
            prependChildNode(m_gradient);
        }
        if (image.isNull()) {
            m_gradient->setRect(QRectF());
            return;
        }
        m_gradientTexture.reset(window.createTextureFromImage(image));
        m_gradient->setTexture(m_gradientTexture.get());
        m_gradient->setRect(QRectF(0, band, size.width(), size.height() - band));
    }

    void setParticles(QQuickWindow& window, std::shared_ptr<const HolidayParticles> particles,
                      const HolidayLayerItem::Centres& centres) {
        if (m_particles && (!particles || !m_particles->builtFrom(particles.get()))) {
            delete m_particles;
            m_particles = nullptr;
        }
        if (!particles) return;
        if (!m_particles) {
            m_particles = new ParticlesNode(window, std::move(particles));
            appendChildNode(m_particles);
        }
        m_particles->place(centres, m_size, m_spans);
    }

    void preprocess() override {
        if (!m_particles) return;
        if (const auto centres = m_drift->take()) m_particles->place(*centres, m_size, m_spans);
    }

private:
    std::shared_ptr<HolidayLayerDrift> m_drift;
    QPainterPath m_outline;
    QSizeF m_size;
    qreal m_ratio = 0;
    QList<QColor> m_colors;
    OutlineSpans m_spans;
    QSGImageNode* m_gradient = nullptr;
    std::unique_ptr<QSGTexture> m_gradientTexture;
    ParticlesNode* m_particles = nullptr;
};

}  // namespace

HolidayLayerItem::HolidayLayerItem(QQuickItem* parent)
    : NotchShapedItem(parent), m_drift(std::make_shared<HolidayLayerDrift>()) {
    setAcceptedMouseButtons(Qt::NoButton);
    m_probeEvery = kProbeEvery;
    connect(this, &NotchShapedItem::outlineChanged, this, &QQuickItem::update);
    // A frame only hands the node the new centres and asks the window for a
    // frame: the item stays as it was.
    connect(&MotionClock::shared(), &MotionClock::frame, this, [this] {
        if (!moving()) return;
        if (holdsStill()) return;
        if (!placeParticles()) return;
        if (m_windowDrift) return drawIntoWindow();
        m_drift->set(m_centres);
        window()->update();
    });
}

HolidayLayerItem::~HolidayLayerItem() = default;

std::shared_ptr<const HolidayParticles> HolidayLayerItem::particles() {
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1;
    if (!m_particles || !m_particles->builtFor(m_holiday.particles, ratio))
        m_particles = std::make_shared<const HolidayParticles>(m_holiday.particles, ratio);
    return m_particles;
}

bool HolidayLayerItem::canDrawIntoWindow() const {
    return window() && Platform::get<WindowPixels>().isAvailable();
}

bool HolidayLayerItem::holdsStill() {
    if (m_windowDrift || m_entering || !canDrawIntoWindow()) return false;
    if (m_probeLeft == 0) {
        if (--m_framesToProbe > 0) return false;
        m_probeLeft = kProbeFrames;
        return true;
    }
    // Frames asked for before the hold are drawn by the next one.
    if (m_probeLeft == kProbeFrames) m_windowDrewInProbe = false;
    if (--m_probeLeft > 0) return true;
    if (m_windowDrewInProbe) {
        m_probeEvery = std::min(2 * m_probeEvery, kLongestProbeEvery);
        m_framesToProbe = m_probeEvery;
        return false;
    }
    m_probeEvery = kProbeEvery;
    m_framesToProbe = m_probeEvery;
    enterWindow();
    return true;
}

void HolidayLayerItem::enterWindow() {
    m_entering = true;
    grabContent();
}

void HolidayLayerItem::grabContent() {
    if (m_contentGrab) return;
    m_ownFramesUntil = MotionClock::now() + kOwnFrames;
    if (m_coveredBy && m_coveredBy->isVisible() && m_coveredBy->width() > 0 &&
        m_coveredBy->height() > 0)
        m_contentGrab = m_coveredBy->grabToImage();
    if (!m_contentGrab) return contentGrabbed(QImage());
    connect(m_contentGrab.data(), &QQuickItemGrabResult::ready, this, [this] {
        const QSharedPointer<QQuickItemGrabResult> grab = std::exchange(m_contentGrab, {});
        contentGrabbed(grab->image());
    });
}

void HolidayLayerItem::contentGrabbed(const QImage& content) {
    const bool entering = std::exchange(m_entering, false);
    if (!moving() || !canDrawIntoWindow() || (!entering && !m_windowDrift)) return;
    // A picture without its see-through parts would hide every emoji.
    if (!content.isNull() && !content.hasAlphaChannel()) return leaveWindow();
    const qreal ratio = window()->effectiveDevicePixelRatio();
    QImage picture = content;
    QPoint origin;
    if (m_coveredBy && !picture.isNull()) {
        const QSize pixels = (m_coveredBy->size() * ratio).toSize();
        if (picture.size() != pixels)
            picture = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        origin = (m_coveredBy->mapToScene(QPointF(0, 0)) * ratio).toPoint();
    }
    if (entering) {
        m_windowDrift = std::make_unique<HolidayWindowDrift>(
            *window(), Platform::get<WindowPixels>(), particles());
        connect(m_windowDrift.get(), &HolidayWindowDrift::failed, this,
                &HolidayLayerItem::leaveWindow, Qt::QueuedConnection);
        // The next frame of the window leaves the emoji out.
        m_ownFramesUntil = MotionClock::now() + kOwnFrames;
        update();
    }
    m_windowDrift->setContent(picture, origin);
    placeParticles();
    drawIntoWindow();
}

void HolidayLayerItem::drawIntoWindow() {
    const QPainterPath outline = shape().path(boundingRect());
    if (outline != m_spansOutline) {
        m_spansOutline = outline;
        m_spans.set(outline);
    }
    m_windowDrift->draw(m_centres, m_spans, mapToScene(QPointF(0, 0)), size());
}

void HolidayLayerItem::leaveWindow() {
    m_entering = false;
    m_contentGrab.reset();
    m_contentFrames.clear();
    if (m_regrab) m_regrab->stop();
    m_framesToProbe = m_probeEvery;
    if (!m_windowDrift) return;
    m_windowDrift.reset();
    if (moving()) placeParticles();
    update();
}

void HolidayLayerItem::windowDrew() {
    m_windowDrewInProbe = true;
    if (!m_windowDrift) return;
    const double now = MotionClock::now();
    if (now < m_ownFramesUntil) return;
    m_contentFrames.append(now);
    while (m_contentFrames.front() < now - 1) m_contentFrames.removeFirst();
    if (m_contentFrames.size() >= kBusyFrames) return leaveWindow();
    // What changed may lie over an emoji: its picture is taken again once
    // the window keeps still.
    if (m_regrab) m_regrab->stop();
    m_regrab = Platform::get<Clock>().after(kContentSettles, this, [this] {
        m_regrab = nullptr;
        if (m_windowDrift) grabContent();
    });
}

void HolidayLayerItem::setHoliday(const Holiday& holiday) {
    if (m_holiday == holiday) return;
    m_holiday = holiday;
    updateMoving();
    emit holidayChanged();
    update();
}

void HolidayLayerItem::setReduceMotion(bool reduce) {
    if (m_reduceMotion == reduce) return;
    m_reduceMotion = reduce;
    updateMoving();
    emit reduceMotionChanged();
    update();
}

void HolidayLayerItem::setCoveredBy(QQuickItem* content) {
    if (m_coveredBy == content) return;
    m_coveredBy = content;
    if (m_windowDrift) grabContent();
    emit coveredByChanged();
}

void HolidayLayerItem::setShownTab(int tab) {
    if (m_shownTab == tab) return;
    m_shownTab = tab;
    m_probeEvery = kProbeEvery / 2;
    m_framesToProbe = std::min(m_framesToProbe, kProbeAfterTab);
    emit shownTabChanged();
}

void HolidayLayerItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    NotchShapedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) update();
}

void HolidayLayerItem::itemChange(ItemChange change, const ItemChangeData& value) {
    NotchShapedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange) updateMoving();
    // The next sync drops the textures of a hidden layer, or draws the
    // layer that shows again.
    if (change == ItemVisibleHasChanged) update();
}

// The particles drift only while they can be seen: a hidden layer, one
// without a holiday and one under reduced motion take no frames.
void HolidayLayerItem::updateMoving() {
    const bool moving =
        isVisible() && window() && !m_reduceMotion && drawable() && !m_holiday.particles.isEmpty();
    // The window's frames are followed only while the emoji drift in it.
    QQuickWindow* followed = moving ? window() : nullptr;
    if (!moving || followed != m_watchedWindow) leaveWindow();
    if (followed != m_watchedWindow) {
        disconnect(m_windowFrames);
        m_watchedWindow = followed;
        if (followed)
            m_windowFrames = connect(followed, &QQuickWindow::frameSwapped, this,
                                     &HolidayLayerItem::windowDrew, Qt::QueuedConnection);
    }
    if (m_frames.set(moving) && moving)
        m_startedAt = PeriodicTimeline::secondsSinceReferenceDate(Platform::get<Clock>().now()) -
                      MotionClock::now();
}

QPointF HolidayLayerItem::particlePosition(int i, double t, QSizeF size) {
    const double g = i * 0.6180339;
    const double speed = frac(7 * g) * 0.02 + 0.035;
    const double y = frac(speed * t + g) * (size.height() + 24) - 12;
    const double x = frac(3.7 * g) * size.width() + std::sin(9 * g + 0.6 * t) * 10;
    return {x, y};
}

QPointF HolidayLayerItem::onPixel(QPointF point, qreal ratio) {
    return {std::round(point.x() * ratio) / ratio, std::round(point.y() * ratio) / ratio};
}

bool HolidayLayerItem::placeParticles() {
    // The monotonic clock is read without the time zone that the wall
    // clock's date needs: the date only sets where the fall begins.
    const double t = m_startedAt + MotionClock::now();
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1;
    bool moved = false;
    for (int i = 0; i < particleCount; ++i) {
        const QPointF centre = onPixel(particlePosition(i, t, size()), ratio);
        moved = moved || centre != m_centres[size_t(i)];
        m_centres[size_t(i)] = centre;
    }
    return moved;
}

QSGNode* HolidayLayerItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    const QSizeF size = this->size();
    if (!isVisible() || !drawable() || size.width() < 1 || size.height() < 1) {
        delete old;
        return nullptr;
    }
    auto* node = old ? static_cast<LayerNode*>(old) : new LayerNode(m_drift);
    node->setGradient(*window(), m_holiday, shape().path(boundingRect()), size);
    if (moving()) placeParticles();
    // The node now stands where the item does: centres handed over before
    // this sync are older.
    m_drift->take();
    node->setParticles(*window(), moving() && !m_windowDrift ? particles() : nullptr, m_centres);
    return node;
}
