/*
 * Draws the text into an image once and afterwards only shifts it. Style, size and window changes
 * lead to rebuild(), which makes the layout and the strip and sets up the frame animation. Each
 * frame calls tick(), which works out the offset from the clock's uptime and asks for a repaint.
 * updatePaintNode() then turns a new strip into scene-graph nodes, or just moves the existing
 * ones. m_builtFor guards against needless builds, and m_stripChanged hands a finished strip over
 * to the next paint.
 */
#include "views/SmoothMarquee.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QQuickWindow>
#include <QSGClipNode>
#include <QSGImageNode>
#include <QSGOpacityNode>
#include <QSGTransformNode>
#include <cmath>
#include <memory>

#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

// The strip drawn once per band: a clip to the band, the band's opacity and
// the strip's offset.
class MarqueeNode : public QSGNode {
public:
    MarqueeNode(QQuickWindow* window, const QImage& strip, const QSizeF& size,
                const QList<double>& fadeStops)
        : m_texture(window->createTextureFromImage(strip)) {
        const QSizeF stripSize = strip.deviceIndependentSize();
        const double width = size.width();
        // Entries 1 and 2 of the stops bound the opaque middle as shares of the width. At width
        // 100 with 0.1 and 0.9, the bands at x = 0 to 9 rise from 0.05 to 0.95, one band covers 10
        // to 90, and the rest fall from 0.95 to 0.05.
        const double fadeIn = std::round(fadeStops[1] * width);
        const double fadeOut = std::round(fadeStops[2] * width);
        // One band per pixel of each soft edge, each at the fade's opacity
        // at its middle, and one opaque band between them.
        for (double x = 0; x < fadeIn; ++x)
            addBand(window, stripSize, QRectF(x, 0, 1, size.height()), (x + 0.5) / fadeIn);
        addBand(window, stripSize, QRectF(fadeIn, 0, fadeOut - fadeIn, size.height()), 1);
        for (double x = fadeOut; x < width; ++x)
            addBand(window, stripSize, QRectF(x, 0, 1, size.height()),
                    (width - x - 0.5) / (width - fadeOut));
    }

    void moveTo(double offset) {
        QMatrix4x4 matrix;
        matrix.translate(float(offset), 0);
        // The transforms sit below the clips, so the strip moves while the bands stay in place.
        for (QSGTransformNode* transform : m_transforms) transform->setMatrix(matrix);
    }

private:
    void addBand(QQuickWindow* window, const QSizeF& stripSize, const QRectF& band,
                 double opacity) {
        // Without an opaque middle there is no node to add.
        if (band.width() <= 0) return;
        auto* clip = new QSGClipNode;
        clip->setIsRectangular(true);
        clip->setClipRect(band);
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 4);
        QSGGeometry::updateRectGeometry(geometry, band);
        clip->setGeometry(geometry);
        // The clip node deletes the geometry together with itself.
        clip->setFlag(OwnsGeometry);
        auto* fade = new QSGOpacityNode;
        fade->setOpacity(opacity);
        auto* transform = new QSGTransformNode;
        QSGImageNode* image = window->createImageNode();
        // All bands share one texture, which this node owns; the image nodes only refer to it.
        image->setTexture(m_texture.get());
        image->setRect(QRectF(QPointF(), stripSize));
        image->setFiltering(QSGTexture::Linear);
        transform->appendChildNode(image);
        fade->appendChildNode(transform);
        clip->appendChildNode(fade);
        appendChildNode(clip);
        m_transforms.push_back(transform);
    }

    std::unique_ptr<QSGTexture> m_texture;
    QList<QSGTransformNode*> m_transforms;
};

}  // namespace

SmoothMarquee::SmoothMarquee(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    m_font.setPixelSize(11);
    setImplicitHeight(lineHeight(QFontMetricsF(m_font)));
    setAcceptedMouseButtons(Qt::NoButton);
    m_frames.setStartValue(0.0);
    m_frames.setEndValue(1.0);
    // Loops until stopped. The animated value itself is ignored; each change of it only triggers
    // tick().
    m_frames.setLoopCount(-1);
    connect(&m_frames, &QVariantAnimation::valueChanged, this, [this] { tick(); });
}

template <class T>
void SmoothMarquee::store(T& field, const T& value) {
    if (field == value) return;
    field = value;
    // The build key holds text, size and scale only, so a new font, colour, speed or direction
    // would not cause a build without this reset.
    m_builtFor.reset();
    emit styleChanged();
    // The text's own width, as the build rounds it: a view sized by it shows
    // the whole text standing still.
    const QFontMetricsF metrics(m_font);
    // This may resize the item and so already rebuild through geometryChange(); the call below
    // then finds the key unchanged and returns.
    setImplicitSize(textWidth(metrics), lineHeight(metrics));
    rebuild();
}

double SmoothMarquee::textWidth(const QFontMetricsF& metrics) const {
    return std::ceil(metrics.horizontalAdvance(m_text));
}

double SmoothMarquee::lineHeight(const QFontMetricsF& metrics) {
    return std::ceil(metrics.ascent() + metrics.descent() + metrics.leading());
}

void SmoothMarquee::setText(const QString& text) {
    store(m_text, text);
}
void SmoothMarquee::setFont(const QFont& font) {
    store(m_font, font);
}
void SmoothMarquee::setColor(const QColor& color) {
    store(m_color, color);
}
void SmoothMarquee::setSpeed(double speed) {
    store(m_speed, speed);
}
void SmoothMarquee::setRightward(bool rightward) {
    store(m_rightward, rightward);
}

void SmoothMarquee::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    rebuild();
}

void SmoothMarquee::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // A texture belongs to its window, so a new window needs a build even at the same size and
    // scale.
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) {
        m_builtFor.reset();
        rebuild();
    } else if (change == ItemVisibleHasChanged) {
        // No frames while hidden.
        if (value.boolValue && m_layout.duration > 0)
            m_frames.start();
        else
            m_frames.stop();
    }
}

void SmoothMarquee::rebuild() {
    // The key stays untouched here, so a later call with a real width and a window still builds.
    if (width() <= 1 || !window()) return;
    const BuiltFor key{m_text, size(), window()->effectiveDevicePixelRatio()};
    if (m_builtFor == key) return;
    m_builtFor = key;

    const QFontMetricsF metrics(m_font);
    m_layout = MarqueeLayout::make(width(), height(), textWidth(metrics), lineHeight(metrics),
                                   m_speed, m_rightward);

    // The image is sized in device pixels: 300 by 14 points at scale 2 gives 600 by 28. The ratio
    // set below lets the painter go on working in points.
    m_strip = QImage((QSizeF(m_layout.stripWidth, height()) * key.scale).toSize(),
                     QImage::Format_ARGB32_Premultiplied);
    m_strip.setDevicePixelRatio(key.scale);
    m_strip.fill(Qt::transparent);
    if (!m_strip.isNull()) {
        QPainter p(&m_strip);
        p.setFont(m_font);
        p.setPen(m_color);
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
        p.drawText(m_layout.first, flags, m_text);
        if (m_layout.scrolls) p.drawText(m_layout.second, flags, m_text);
    }
    m_stripChanged = true;

    m_frames.stop();
    // Text that stands still has no duration and needs no frames.
    if (m_layout.duration > 0) {
        m_frames.setDuration(int(std::lround(m_layout.duration * 1000)));
        if (isVisible()) m_frames.start();
    }
    tick();
    emit built();
}

void SmoothMarquee::tick() {
    const double offset = m_layout.offsetAt(Platform::get<Clock>().uptime());
    if (offset != m_offset) {
        m_offset = offset;
        emit offsetChanged();
    }
    // Asked for even at an unchanged offset, since rebuild() relies on this call to get its new
    // strip painted.
    update();
}

QSGNode* SmoothMarquee::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<MarqueeNode*>(old);
    // An empty strip, as from a height of 0, removes what was drawn before.
    if (m_strip.isNull()) {
        delete node;
        return nullptr;
    }
    // The nodes hold the strip's texture, the size and the fades, so a new strip replaces them
    // whole; other frames only move them.
    if (!node || m_stripChanged) {
        delete node;
        node = new MarqueeNode(window(), m_strip, size(), m_layout.fadeStops);
        m_stripChanged = false;
    }
    node->moveTo(m_offset);
    return node;
}
