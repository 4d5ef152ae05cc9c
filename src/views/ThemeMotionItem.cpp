/*
 * Draws the animated layers of a notch theme as scene graph nodes, clipped to the notch outline. A
 * change of theme, settings, reduced motion or outline goes through sync() into the
 * ThemeMotionView, which holds the layers and their animations; a change of size goes to its
 * resize(). Clock frames request a repaint while the item moves, and updatePaintNode() then copies
 * the layers' values for the current time into the nodes. The nodes belong to one generation of
 * the view: tint and textures are fixed when they are built, so a new generation must replace them
 * before sync() reads the layers.
 */
#include "views/ThemeMotionItem.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>
#include <QRadialGradient>
#include <QSGImageNode>
#include <QSGOpacityNode>
#include <QSGRectangleNode>
#include <QSGTexture>
#include <QSGTransformNode>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "core/Accent.h"
#include "core/GraphicsEffects.h"
#include "core/MotionClock.h"
#include "core/SoftShadow.h"
#include "core/SystemColors.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "views/AdditiveImageNode.h"
#include "views/AppThemeCenter.h"
#include "views/OutlineClipNode.h"

namespace {

using Part = ThemeMotionView::Part;

// Paints a strip one pixel thick and 64 long. The colours vary along one axis only, so the image
// node can stretch the strip to its rectangle and let linear filtering fill in between.
QImage gradientImage(const QGradientStops& stops, Qt::Orientation orientation) {
    constexpr int kSteps = 64;
    QImage image(orientation == Qt::Horizontal ? QSize(kSteps, 1) : QSize(1, kSteps),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QLinearGradient gradient(0, 0, orientation == Qt::Horizontal ? kSteps : 0,
                             orientation == Qt::Horizontal ? 0 : kSteps);
    gradient.setStops(stops);
    QPainter(&image).fillRect(image.rect(), gradient);
    return image;
}

// The gradient's last stop falls on the rim of the disc, 16 pixels from the centre, and the
// corners outside stay transparent. A node can scale the one image to whatever diameter it needs.
QImage discImage(const QGradientStops& stops) {
    constexpr int kSize = 32;
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient gradient(QPointF(kSize / 2.0, kSize / 2.0), kSize / 2.0);
    gradient.setStops(stops);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(QRectF(0, 0, kSize, kSize));
    return image;
}

// QTransform applies the call made last to the point first: a point is rotated about the local
// origin, then moved to `at`. Swapping the two calls would swing `at` itself around the parent's
// origin.
QTransform placed(QPointF at, double rotation) {
    QTransform t;
    t.translate(at.x(), at.y());
    t.rotateRadians(rotation);
    return t;
}

// A node that groups others, as an identity transform: the software renderer
// redraws a node that moved, or was added, from its parent's saved state,
// which it keeps for transform, clip and opacity nodes only. Under a plain
// node a moving layer would be drawn at the window's corner.
class GroupNode : public QSGTransformNode {};

// The textures of one build of the layers, freed with its nodes.
class TextureOwner : public GroupNode {
public:
    // The pointer returned is borrowed and stays valid as long as this node. A growing vector
    // moves its unique_ptrs, not the textures they hold.
    QSGTexture* texture(QQuickWindow* window, const QImage& image) {
        textures.emplace_back(window->createTextureFromImage(image));
        return textures.back().get();
    }
    // The parent takes ownership of the new node, while the texture stays with this owner, since
    // an image node does not own its texture by default.
    QSGImageNode* image(QQuickWindow* window, QSGTexture* texture, QSGNode* parent) {
        auto* node = window->createImageNode();
        node->setTexture(texture);
        node->setFiltering(QSGTexture::Linear);
        parent->appendChildNode(node);
        return node;
    }

private:
    std::vector<std::unique_ptr<QSGTexture>> textures;
};

// Straight pieces of a stroke, each a rotated thin rectangle; the pool grows
// as needed and hides what a frame does not use.
class LinePool : public GroupNode {
public:
    // Shows one piece per line and asks for a colour by the line's index. Nodes are kept from
    // frame to frame, because the number of lines changes as a dash passes corners.
    void set(QQuickWindow* window, const QList<QLineF>& lines, double width,
             const std::function<QColor(qsizetype)>& color) {
        while (m_pieces.size() < size_t(lines.size())) {
            auto* transform = new QSGTransformNode;
            auto* rect = window->createRectangleNode();
            transform->appendChildNode(rect);
            appendChildNode(transform);
            m_pieces.push_back({transform, rect});
        }
        for (size_t i = 0; i < m_pieces.size(); ++i) {
            auto [transform, rect] = m_pieces[i];
            if (i >= size_t(lines.size())) {
                // An empty rectangle draws nothing, and the piece is ready for a later frame that
                // needs it.
                rect->setRect(QRectF());
                continue;
            }
            const QLineF& line = lines[qsizetype(i)];
            // Puts the local origin on p1 with the x axis along the line, so the rectangle below
            // needs just length and width. A line of (0, 10) turns by a quarter and gets a
            // rectangle 10 long, half its width on either side.
            transform->setMatrix(QMatrix4x4(placed(line.p1(), std::atan2(line.dy(), line.dx()))));
            rect->setRect(QRectF(0, -width / 2, line.length(), width));
            rect->setColor(color(qsizetype(i)));
        }
    }

private:
    std::vector<std::pair<QSGTransformNode*, QSGRectangleNode*>> m_pieces;
};

// Soft round dots, for a glow that moves with the runner.
class DotPool : public GroupNode {
public:
    // The dots are children of this pool, but their shared texture belongs to `owner`, which
    // therefore has to live as long as the pool.
    void set(TextureOwner& owner, QQuickWindow* window, QSGTexture* texture,
             const QList<QPointF>& centres, double diameter) {
        while (m_dots.size() < size_t(centres.size()))
            m_dots.push_back(owner.image(window, texture, this));
        for (size_t i = 0; i < m_dots.size(); ++i) {
            const bool used = i < size_t(centres.size());
            const QPointF c = used ? centres[qsizetype(i)] : QPointF();
            m_dots[i]->setRect(
                used ? QRectF(c.x() - diameter / 2, c.y() - diameter / 2, diameter, diameter)
                     : QRectF());
        }
    }

private:
    std::vector<QSGImageNode*> m_dots;
};

// Spaces points evenly along each line, at most `step` apart. The end point is left out because
// the next connected line starts there, which would put two translucent dots on one spot and show
// as a brighter one.
QList<QPointF> pointsAlong(const QList<QLineF>& lines, double step) {
    QList<QPointF> out;
    for (const QLineF& line : lines) {
        const int count = std::max(1, int(std::ceil(line.length() / step)));
        for (int k = 0; k < count; ++k) out << line.pointAt(double(k) / count);
    }
    return out;
}

// The lit dash running along the outline: white pieces over a glow of overlapping dots, both
// placed from the same segments so that they cannot drift apart.
class Runner : public GroupNode {
public:
    Runner(TextureOwner& owner, QQuickWindow* window, const QColor& tint) {
        // The tint is baked into the texture here. A new tint reaches the glow through a new
        // generation of the view, which builds a new Runner.
        m_glow = owner.texture(window, discImage({{0, SystemColors::withAlpha(tint, 0.45)},
                                                  {1, SystemColors::withAlpha(tint, 0)}}));
        // Siblings are drawn in the order they are appended, so the dots come first to lie under
        // the line.
        appendChildNode(m_dots);
        appendChildNode(m_lines);
    }
    void sync(TextureOwner& owner, QQuickWindow* window, const ThemeMotionView& view, double now) {
        const QList<QLineF> lines = view.runnerSegments(now);
        // The glow: shadow radius 5 around a 2.4-point stroke.
        m_dots->set(owner, window, m_glow, pointsAlong(lines, 3),
                    ThemeMotionView::kRunnerWidth + 10);
        m_lines->set(window, lines, ThemeMotionView::kRunnerWidth,
                     [](qsizetype) { return QColor(Qt::white); });
    }

private:
    QSGTexture* m_glow;
    DotPool* m_dots = new DotPool;
    LinePool* m_lines = new LinePool;
};

// The colour ring along the outline. Its glow depends on the size and is kept as an image, while
// the coloured pieces are set again at each sync. The owner is held by reference and is also the
// parent node, so it outlives the ring.
class Ring : public GroupNode {
public:
    Ring(TextureOwner& owner, QQuickWindow* window) : m_owner(owner), m_window(window) {
        appendChildNode(m_lines);
    }
    void sync(const ThemeMotionView& view, double now) {
        if (view.size() != m_glowSize) drawGlow(view);
        const QList<ThemeMotionView::RingPiece> pieces = view.ringPieces(now);
        QList<QLineF> lines;
        lines.reserve(pieces.size());
        for (const auto& piece : pieces) lines << piece.line;
        // The lambda refers to the local `pieces`, which is fine because set() calls it before
        // returning and does not keep it.
        m_lines->set(m_window, lines, ThemeMotionView::kRingWidth,
                     [&](qsizetype i) { return pieces[i].color; });
    }

private:
    // The purple glow of the ring stands still: drawn once per size.
    void drawGlow(const ThemeMotionView& view) {
        // Recorded before the image is made, so that a size that yields no image is not tried
        // again on every frame.
        m_glowSize = view.size();
        const QRectF bounds(QPointF(), view.size());
        // One pixel per point, with the size rounded to whole pixels; setRect(bounds) below
        // stretches the result back to the exact size.
        QImage image(view.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) return;
        image.fill(Qt::transparent);
        QPainter p(&image);
        SoftShadow::paint(p, bounds, SystemColors::withAlpha(SystemColors::purple(), 0.9), 6,
                          [&](QPainter& mask) {
                              mask.strokePath(view.outline(),
                                              QPen(Qt::white, ThemeMotionView::kRingWidth));
                          });
        // Painting has to be finished before the pixels are handed over as a texture.
        p.end();
        if (!m_glow) {
            m_glow = m_owner.image(m_window, nullptr, this);
            // Under the ring.
            removeChildNode(m_glow);
            prependChildNode(m_glow);
        }
        m_glow->setTexture(m_owner.texture(m_window, image));
        m_glow->setRect(bounds);
    }

    TextureOwner& m_owner;
    QQuickWindow* m_window;
    QSizeF m_glowSize;
    QSGImageNode* m_glow = nullptr;
    LinePool* m_lines = new LinePool;
};

// The nodes of one build of the layers, in the order the layers are drawn.
class MotionNode : public TextureOwner {
public:
    MotionNode(const ThemeMotionView& view, QQuickWindow* window)
        : generation(view.generation()), m_window(window) {
        // The order of attached() is the drawing order: each part is appended after the one before
        // and so lies above it.
        for (Part part : view.attached()) build(part, view);
    }

    // Copies the layers' values at `now` into the nodes. Bubbles and stars are matched by index,
    // which holds because their lists change only in a rebuild, and that raises the generation and
    // replaces this node before the next sync.
    void sync(const ThemeMotionView& view, double now) {
        if (m_runner) m_runner->sync(*this, m_window, view, now);
        for (size_t i = 0; i < m_bubbles.size(); ++i) {
            const auto& bubble = view.bubbles()[qsizetype(i)];
            const MotionValues v = bubble.layer.presentation(now);
            const double r = bubble.radius;
            m_bubbles[i]->setRect(QRectF(v.position.x() + v.translationX - r,
                                         v.position.y() + v.translationY - r, 2 * r, 2 * r));
        }
        if (m_band) {
            const MotionValues v = view.band().presentation(now);
            // The position is the band's centre. At rest it is -kBandHeight / 2, which puts the
            // top at -kBandHeight and the bottom edge at 0, just out of view.
            m_band->setRect(
                QRectF(0, v.position.y() + v.translationY - ThemeMotionView::kBandHeight / 2,
                       view.size().width(), ThemeMotionView::kBandHeight));
        }
        if (m_shine.transform) {
            const MotionValues v = view.shine().presentation(now);
            const double h = view.size().height();
            // The translation is added to the position, outside the rotation, so the tilted shine
            // travels level instead of along its own slant.
            m_shine.transform->setMatrix(
                QMatrix4x4(placed(v.position + QPointF(v.translationX, 0), v.rotation)));
            // Twice the height, centred on the origin, so the strip still reaches past top and
            // bottom when tilted. At 20 degrees its axis spans about 1.88 h, from -0.44 h to 1.44
            // h around a centre at 0.5 h.
            m_shine.setRect(
                QRectF(-ThemeMotionView::kShineWidth / 2, -h, ThemeMotionView::kShineWidth, 2 * h));
        }
        for (size_t i = 0; i < m_stars.size(); ++i) {
            const auto& star = view.stars()[qsizetype(i)];
            const MotionValues v = star.layer.presentation(now);
            const double q = star.radius;
            // The opacity goes on each star's own node because all stars share one opaque disc
            // texture.
            m_stars[i].first->setOpacity(v.opacity);
            m_stars[i].second->setRect(
                QRectF(v.position.x() - q, v.position.y() - q, 2 * q, 2 * q));
        }
        if (m_meteor.transform) {
            const MotionValues v = view.meteor().presentation(now);
            // The streak's rectangle was fixed in build(); just its place, angle and opacity
            // change.
            m_meteor.transform->setMatrix(QMatrix4x4(placed(v.position, v.rotation)));
            m_meteor.opacity->setOpacity(v.opacity);
        }
        if (m_ring) m_ring->sync(view, now);
    }

    // The view's generation at the time of building, compared in updatePaintNode() to tell whether
    // these nodes still match the layers.
    const int generation;

private:
    // Creates the nodes of one part, and most of them get no rectangle here. A sync() has to
    // follow before the build is drawn.
    void build(Part part, const ThemeMotionView& view) {
        const QColor tint = view.tint();
        switch (part) {
            case Part::Runner:
                m_runner = new Runner(*this, m_window, tint);
                appendChildNode(m_runner);
                break;
            case Part::Bubbles: {
                QHash<int, QSGTexture*> sprites;
                for (const auto& bubble : view.bubbles()) {
                    // Bubbles of the same radius share a texture. The view gives them whole radii,
                    // so the cast to int loses nothing.
                    const int key = int(bubble.radius);
                    if (!sprites.contains(key))
                        sprites.insert(
                            key, texture(m_window, ThemeMotionView::bubbleSprite(bubble.radius)));
                    m_bubbles.push_back(image(m_window, sprites.value(key), this));
                }
                break;
            }
            case Part::Band:
                m_band = image(
                    m_window,
                    texture(m_window, gradientImage({{0, SystemColors::withAlpha(tint, 0)},
                                                     {0.5, SystemColors::withAlpha(tint, 0.08)},
                                                     {1, SystemColors::withAlpha(tint, 0)}},
                                                    Qt::Vertical)),
                    this);
                break;
            case Part::Shine: {
                m_shine.transform = new QSGTransformNode;
                appendChildNode(m_shine.transform);
                QSGTexture* gradient = texture(
                    m_window, gradientImage({{0, Qt::transparent},
                                             {0.25, SystemColors::withAlpha(tint, 0.18)},
                                             {0.5, SystemColors::withAlpha(Qt::white, 0.08)},
                                             {0.75, SystemColors::withAlpha(tint, 0.18)},
                                             {1, Qt::transparent}},
                                            Qt::Horizontal));
                // The shine lightens what it crosses; without shaders it is
                // laid over it instead.
                if (GraphicsEffects::available()) {
                    // image() would set the filtering on the node; the additive node does not pass
                    // through it, so the texture is set up directly.
                    gradient->setFiltering(QSGTexture::Linear);
                    m_shine.additive = new AdditiveImageNode(gradient);
                    m_shine.transform->appendChildNode(m_shine.additive);
                } else {
                    m_shine.plain = image(m_window, gradient, m_shine.transform);
                }
                break;
            }
            case Part::Stars: {
                // Solid to nine tenths of the radius, then fading, which keeps the edge smooth
                // when the disc is shrunk to a small star.
                QSGTexture* disc = texture(
                    m_window, discImage({{0, Qt::white}, {0.9, Qt::white}, {1, Qt::transparent}}));
                for (qsizetype i = 0; i < view.stars().size(); ++i) {
                    auto* opacity = new QSGOpacityNode;
                    appendChildNode(opacity);
                    m_stars.push_back({opacity, image(m_window, disc, opacity)});
                }
                break;
            }
            case Part::Meteor:
                // Transform, then opacity, then image: the opacity node can fade the streak
                // without touching its placement.
                m_meteor.transform = new QSGTransformNode;
                m_meteor.opacity = new QSGOpacityNode;
                appendChildNode(m_meteor.transform);
                m_meteor.transform->appendChildNode(m_meteor.opacity);
                // Anchored at its bright end.
                image(m_window,
                      texture(m_window, gradientImage({{0, Qt::white},
                                                       {1, SystemColors::withAlpha(Qt::white, 0)}},
                                                      Qt::Horizontal)),
                      m_meteor.opacity)
                    ->setRect(QRectF(0, -ThemeMotionView::kMeteorWidth / 2,
                                     ThemeMotionView::kMeteorLength,
                                     ThemeMotionView::kMeteorWidth));
                break;
            case Part::Ring:
                m_ring = new Ring(*this, m_window);
                appendChildNode(m_ring);
                break;
        }
    }

    QQuickWindow* m_window;
    Runner* m_runner = nullptr;
    std::vector<QSGImageNode*> m_bubbles;
    QSGImageNode* m_band = nullptr;
    struct {
        QSGTransformNode* transform = nullptr;
        QSGImageNode* plain = nullptr;
        AdditiveImageNode* additive = nullptr;
        // build() creates either the additive or the plain node, and the rectangle goes to the one
        // that exists, so sync() need not know which way the shine is drawn.
        void setRect(const QRectF& rect) {
            if (additive) additive->setRect(rect);
            if (plain) plain->setRect(rect);
        }
    } m_shine;
    std::vector<std::pair<QSGOpacityNode*, QSGImageNode*>> m_stars;
    struct {
        QSGTransformNode* transform = nullptr;
        QSGOpacityNode* opacity = nullptr;
    } m_meteor;
    Ring* m_ring = nullptr;
};

}  // namespace

ThemeMotionItem::ThemeMotionItem(QQuickItem* parent) : NotchShapedItem(parent) {
    connect(this, &NotchShapedItem::outlineChanged, this, &ThemeMotionItem::sync);
    // A new accent colour is a new neon tint; a new skin may bring one.
    connect(&AppThemeCenter::shared(), &AppThemeCenter::themeChanged, this, &ThemeMotionItem::sync);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this, &ThemeMotionItem::sync);
    // The clock is shared and may tick for other items, so a tick repaints this one only while it
    // holds the clock itself.
    connect(&MotionClock::shared(), &MotionClock::frame, this, [this] {
        if (moving()) update();
    });
}

// Setting an equal value does nothing. Otherwise the layers are updated before changed() is
// emitted, so a handler already sees them in the new state.
template <class T>
void ThemeMotionItem::assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    sync();
    emit changed();
}

void ThemeMotionItem::setTheme(const QString& raw) {
    assign(m_theme, raw);
}
void ThemeMotionItem::setReduceMotion(bool reduce) {
    assign(m_reduceMotion, reduce);
}

void ThemeMotionItem::sync() {
    const NotchTheme theme = NotchTheme::resolve(m_theme);
    const NotchShape shape = this->shape();
    // The shape is captured by value because the view keeps the function and calls it again on
    // later resizes, long after this call has returned.
    m_view.update(
        theme, theme.tint(Accent::accentColor()), !m_reduceMotion,
        [shape](const QRectF& rect) { return shape.path(rect); }, MotionClock::now());
    updateMoving();
    // Repaints even when the view kept its layers, since the outline may have changed and the clip
    // is taken from it.
    update();
}

void ThemeMotionItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    NotchShapedItem::geometryChange(newGeometry, oldGeometry);
    // A mere move leaves the layers alone, as they are laid out in the item's own coordinates.
    if (newGeometry.size() == oldGeometry.size()) return;
    m_view.resize(newGeometry.size(), MotionClock::now());
    updateMoving();
    update();
}

void ThemeMotionItem::itemChange(ItemChange change, const ItemChangeData& value) {
    NotchShapedItem::itemChange(change, value);
    // updateMoving() depends on both visibility and window, so either change has to re-evaluate
    // the hold on the clock.
    if (change == ItemVisibleHasChanged || change == ItemSceneChange) updateMoving();
}

void ThemeMotionItem::updateMoving() {
    // Frames only while something on screen moves.
    if (m_frames.set(isVisible() && window() && m_view.isAnimating())) emit movingChanged();
}

// Qt calls this while the GUI thread is blocked, so the view can be read here without a lock.
QSGNode* ThemeMotionItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    // The size limit matches the one in ThemeMotionView::layout(), which sets no positions below
    // it. An unset or Classic theme has no attached parts and ends here too.
    if (m_view.attached().isEmpty() || m_view.size().width() <= 1 || m_view.size().height() <= 1) {
        // Returning null does not free the old node, so it is deleted here; its children and their
        // textures go with it.
        delete old;
        return nullptr;
    }
    // The layers run across the whole frame; the outline keeps them off the
    // flares' margins and out of the rounded corners.
    auto* clip = old ? static_cast<OutlineClipNode*>(old) : new OutlineClipNode;
    clip->setOutline(shape().path(boundingRect()));
    auto* layers = static_cast<MotionNode*>(clip->firstChild());
    // The node lists, tint and textures of an older generation no longer fit the layers. Deleting
    // the node also unlinks it from the clip, which leaves room for the new build.
    if (layers && layers->generation != m_view.generation()) {
        delete layers;
        layers = nullptr;
    }
    if (!layers) {
        layers = new MotionNode(m_view, window());
        clip->appendChildNode(layers);
    }
    layers->sync(m_view, MotionClock::now());
    return clip;
}
