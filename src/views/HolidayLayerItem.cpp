#include "views/HolidayLayerItem.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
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

#include "core/EmojiFont.h"
#include "core/PeriodicTimeline.h"
#include "core/SystemColors.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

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
constexpr int kParticlePixelSize = 11;
constexpr double kParticleOpacity = 0.5;
// How many frames the texts of the content over the layer are taken to
// stay where they were found: they move seldom, the emoji at every frame.
constexpr int kTextsFrames = 6;
// Where a particle that would show behind a text is put: past every side of
// the layer, so that none of it is drawn.
const QPointF kHidden(-1e6, -1e6);

// The box of a text's lines in its item, by its alignment.
QRectF linesOf(const QQuickItem* text) {
    const double width = std::min(text->width(), text->property("contentWidth").toDouble());
    const double height = std::min(text->height(), text->property("contentHeight").toDouble());
    const int h = text->property("effectiveHorizontalAlignment").toInt();
    const int v = text->property("verticalAlignment").toInt();
    const double x = h & Qt::AlignRight     ? text->width() - width
                     : h & Qt::AlignHCenter ? (text->width() - width) / 2
                                            : 0;
    const double y = v & Qt::AlignBottom    ? text->height() - height
                     : v & Qt::AlignVCenter ? (text->height() - height) / 2
                                            : 0;
    return {x, y, width, height};
}

// The texts under item that show, in the layer's coordinates, each cut to
// what the items that clip it leave of it: a list's rows past its fold hide
// nothing.
void collectTexts(const QQuickItem* item, const QQuickItem* layer, QRectF clip,
                  QList<QRectF>& texts) {
    if (!item->isVisible() || item->opacity() <= 0) return;
    if (item->clip()) clip &= item->mapRectToItem(layer, item->clipRect());
    if (clip.isEmpty()) return;
    const bool text = item->inherits("QQuickText") || item->inherits("QQuickTextEdit") ||
                      item->inherits("QQuickTextInput");
    QRectF drawn;
    if (text && !item->property("text").toString().trimmed().isEmpty())
        drawn = item->mapRectToItem(layer, linesOf(item));
    // A label painted with the notch's button effects: a symbol, a title.
    else if (item->inherits("EffectLabel") && (!item->property("text").toString().isEmpty() ||
                                               !item->property("symbol").toString().isEmpty()))
        drawn = item->mapRectToItem(layer, item->boundingRect());
    if (const QRectF shown = drawn & clip; !shown.isEmpty()) texts << shown;
    for (const QQuickItem* child : item->childItems()) collectTexts(child, layer, clip, texts);
}

// Where each row of the notch outline begins and ends: the outline is
// symmetric about its vertical middle and each row crosses it in one span.
class OutlineSpans {
public:
    void set(const QPainterPath& outline) {
        m_bounds = outline.boundingRect();
        m_left.clear();
        const double middle = m_bounds.center().x();
        for (const QPointF& point : outline.toFillPolygon())
            if (point.x() <= middle) m_left.push_back(point);
        // Of the points of one row, the innermost counts.
        std::sort(m_left.begin(), m_left.end(), [](QPointF a, QPointF b) {
            return a.y() < b.y() || (a.y() == b.y() && a.x() > b.x());
        });
        m_left.erase(std::unique(m_left.begin(), m_left.end(),
                                 [](QPointF a, QPointF b) { return a.y() == b.y(); }),
                     m_left.end());
    }

    // The part of `rect` that every one of its rows has inside the outline;
    // empty when none.
    QRectF inside(const QRectF& rect) const {
        const double top = std::max(rect.top(), m_bounds.top());
        const double bottom = std::min(rect.bottom(), m_bounds.bottom());
        if (m_left.empty() || bottom <= top) return {};
        double left = std::max(leftAt(top), leftAt(bottom));
        for (const QPointF& point : m_left)
            if (point.y() > top && point.y() < bottom) left = std::max(left, point.x());
        const double right = 2 * m_bounds.center().x() - left;
        const QRectF kept(QPointF(std::max(rect.left(), left), top),
                          QPointF(std::min(rect.right(), right), bottom));
        return kept.width() > 0 ? kept : QRectF();
    }

private:
    double leftAt(double y) const {
        const auto after = std::lower_bound(m_left.begin(), m_left.end(), y,
                                            [](QPointF p, double v) { return p.y() < v; });
        if (after == m_left.begin()) return m_left.front().x();
        if (after == m_left.end()) return m_left.back().x();
        const QPointF b = *after;
        const QPointF a = *(after - 1);
        return a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y());
    }

    QRectF m_bounds;
    std::vector<QPointF> m_left;  // top to bottom
};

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

// The holiday's particles side by side, each laid out once in the emoji
// face: a frame only chooses among them.
struct Atlas {
    QImage image;
    std::vector<QRectF> cells;  // in the image's pixels
    std::vector<QSizeF> sizes;  // the texts' own sizes, in points
};

Atlas particleAtlas(const QStringList& particles, qreal ratio) {
    const QFont font = EmojiFont::font(kParticlePixelSize);
    const QFontMetricsF metrics(font);
    Atlas atlas;
    // A pixel apart, so that smoothing never blends in a neighbour.
    double x = 1;
    for (const QString& particle : particles) {
        const QSizeF size(metrics.horizontalAdvance(particle), metrics.height());
        const QSizeF pixels(std::ceil(size.width() * ratio), std::ceil(size.height() * ratio));
        atlas.cells.emplace_back(QPointF(x, 1), pixels);
        atlas.sizes.push_back(size);
        x += pixels.width() + 2;
    }
    double height = 0;
    for (const QRectF& cell : atlas.cells) height = std::max(height, cell.height());
    atlas.image = QImage(QSize(int(x), int(height) + 2), QImage::Format_ARGB32_Premultiplied);
    atlas.image.fill(Qt::transparent);
    QPainter painter(&atlas.image);
    painter.setFont(font);
    painter.scale(ratio, ratio);
    for (qsizetype i = 0; i < particles.size(); ++i) {
        const QRectF& cell = atlas.cells[size_t(i)];
        painter.drawText(QPointF(cell.x() / ratio, cell.y() / ratio + metrics.ascent()),
                         particles[i]);
    }
    return atlas;
}

// A node that groups others, as an identity transform: the software
// renderer redraws a node that moved, or was added, from its parent's saved
// state, which it keeps for transform, clip and opacity nodes only.
class GroupNode : public QSGTransformNode {};

class ParticlesNode : public QSGOpacityNode {
public:
    ParticlesNode(QQuickWindow& window, const QStringList& particles)
        : m_particles(particles), m_ratio(window.effectiveDevicePixelRatio()) {
        Atlas atlas = particleAtlas(particles, m_ratio);
        m_cells = std::move(atlas.cells);
        m_sizes = std::move(atlas.sizes);
        m_texture.reset(window.createTextureFromImage(atlas.image));
        m_texture->setFiltering(QSGTexture::Linear);
        setOpacity(kParticleOpacity);
        for (int i = 0; i < HolidayLayerItem::particleCount; ++i) {
            auto* node = window.createImageNode();
            node->setTexture(m_texture.get());
            node->setFiltering(QSGTexture::Linear);
            appendChildNode(node);
            m_nodes.push_back(node);
        }
    }

    bool builtFor(const QStringList& particles, qreal ratio) const {
        return particles == m_particles && ratio == m_ratio;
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
            const auto which = size_t(HolidayLayerItem::particleIndex(i, int(m_particles.size())));
            const QSizeF textSize = m_sizes[which];
            const QRectF whole(centre - QPointF(textSize.width(), textSize.height()) / 2, textSize);
            const QRectF shown = spans.inside(whole);
            QSGImageNode* node = m_nodes[size_t(i)];
            if (shown.isEmpty()) {
                node->setRect(QRectF());
                continue;
            }
            const QRectF& cell = m_cells[which];
            const double sx = cell.width() / whole.width();
            const double sy = cell.height() / whole.height();
            node->setRect(shown);
            node->setSourceRect(QRectF(cell.x() + (shown.x() - whole.x()) * sx,
                                       cell.y() + (shown.y() - whole.y()) * sy, shown.width() * sx,
                                       shown.height() * sy));
        }
    }

private:
    QStringList m_particles;
    qreal m_ratio;
    std::vector<QRectF> m_cells;
    std::vector<QSizeF> m_sizes;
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

    void setParticles(QQuickWindow& window, const QStringList* particles,
                      const HolidayLayerItem::Centres& centres) {
        if (!particles) {
            delete m_particles;
            m_particles = nullptr;
            return;
        }
        if (m_particles && !m_particles->builtFor(*particles, window.effectiveDevicePixelRatio())) {
            delete m_particles;
            m_particles = nullptr;
        }
        if (!m_particles) {
            m_particles = new ParticlesNode(window, *particles);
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
    connect(this, &NotchShapedItem::outlineChanged, this, &QQuickItem::update);
    // A frame only hands the node the new centres and asks the window for a
    // frame: the item stays as it was.
    connect(&MotionClock::shared(), &MotionClock::frame, this, [this] {
        if (!moving()) return;
        if (--m_textsAge <= 0) findTexts();
        if (!placeParticles()) return;
        m_drift->set(m_centres);
        window()->update();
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

void HolidayLayerItem::setClearOf(QQuickItem* content) {
    if (m_clearOf == content) return;
    m_clearOf = content;
    m_textsAge = 0;
    emit clearOfChanged();
}

void HolidayLayerItem::findTexts() {
    m_texts.clear();
    if (m_clearOf) collectTexts(m_clearOf, this, boundingRect(), m_texts);
    m_textsAge = kTextsFrames;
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
    if (m_frames.set(moving) && moving) {
        m_startedAt = PeriodicTimeline::secondsSinceReferenceDate(Platform::get<Clock>().now()) -
                      MotionClock::now();
        // The first sync places the emoji already clear of the texts.
        findTexts();
    }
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
    // The emoji's own box, about as large as its font.
    const QSizeF particle(kParticlePixelSize * 1.5, kParticlePixelSize * 1.5);
    bool moved = false;
    for (int i = 0; i < particleCount; ++i) {
        QPointF centre = onPixel(particlePosition(i, t, size()), ratio);
        // Behind a text it would show through the text's translucent ink.
        const QRectF box(centre - QPointF(particle.width(), particle.height()) / 2, particle);
        for (const QRectF& text : std::as_const(m_texts))
            if (text.intersects(box)) centre = kHidden;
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
    node->setParticles(*window(), moving() ? &m_holiday.particles : nullptr, m_centres);
    return node;
}
