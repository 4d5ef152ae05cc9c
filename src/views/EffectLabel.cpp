/*
 * Turns a symbol and a line of text into one path of outlines and paints it with glows, a shadow,
 * a shaded fill and a light gradient. Every setter but setLook goes through assign, which rebuilds
 * the path in relayout when the value differs. setLook leaves the path alone and causes a repaint.
 * paint centres the stored path and builds each layer from it, so it does no text layout of its
 * own.
 */
#include "views/EffectLabel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

#include "core/SoftShadow.h"
#include "core/Symbol.h"

namespace {

constexpr double kSymbolGap = 4;

QColor brightened(const QColor& c, double amount) {
    // A negative amount darkens; the clamp keeps each channel in the range that fromRgbF accepts.
    auto up = [amount](float v) { return float(std::clamp(v + amount, 0.0, 1.0)); };
    return QColor::fromRgbF(up(c.redF()), up(c.greenF()), up(c.blueF()), c.alphaF());
}

QColor hueTurned(const QColor& c, double degrees) {
    if (degrees == 0 || c.hsvHue() < 0) return c;  // greys have no hue to turn
    QColor out = c.toHsv();
    // The added 1 keeps fmod's operand from going negative for turns back of up to 360 degrees: a
    // hue of 0.1 turned by -90 gives 0.85.
    out.setHsvF(float(std::fmod(out.hsvHueF() + degrees / 360.0 + 1, 1.0)), out.hsvSaturationF(),
                out.valueF(), out.alphaF());
    return out.toRgb();
}

// Colour emoji faces keep pictures, not outlines. Asked for outlines, the
// font engine loads their glyphs as grey masks into the glyph cache that
// every text of the face shares, and texts laid out later find them there
// without their width or colour. Main thread only.
bool picturesOnly(const QRawFont& face) {
    static QHash<QString, bool> known;
    // The answer is kept per family and style, so the font tables are read once for each face.
    const QString key = face.familyName() + '\n' + face.styleName();
    auto it = known.constFind(key);
    if (it == known.constEnd())
        it = known.insert(key,
                          !face.fontTable("CBLC").isEmpty() || !face.fontTable("sbix").isEmpty());
    return *it;
}

// The outlines of one line of text with its baseline through `baseline`;
// glyphs without outlines keep their room.
QPainterPath outlinedText(const QString& text, const QFont& font, QPointF baseline) {
    // A full layout, because the text may need fallback fonts: each glyph run brings the face that
    // its glyph indexes belong to.
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QPainterPath path;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont face = run.rawFont();
        if (picturesOnly(face)) continue;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        // Run positions count from the top of the line, so the ascent is taken off before the
        // baseline is added. With an ascent of 15 and a baseline at (20, 30), a glyph at (8, 15)
        // lands at (28, 30).
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            path.addPath(face.pathForGlyph(glyphs[i]).translated(baseline + positions[i] -
                                                                 QPointF(0, line.ascent())));
    }
    return path;
}

}  // namespace

EffectLabel::EffectLabel(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    // A look changes colours and effects but not the outlines, so a repaint is enough.
    connect(this, &EffectLabel::lookChanged, this, [this] { update(); });
    relayout();
}

template <class T>
void EffectLabel::assign(T& field, const T& value) {
    // Equal values stop here, which spares the font work and the labelChanged signal.
    if (field == value) return;
    field = value;
    relayout();
}

void EffectLabel::setText(const QString& text) {
    assign(m_text, text);
}
void EffectLabel::setSymbol(const QString& symbol) {
    assign(m_symbol, symbol);
}
void EffectLabel::setColor(const QColor& color) {
    assign(m_color, color);
}
void EffectLabel::setPixelSize(double size) {
    assign(m_pixelSize, size);
}
void EffectLabel::setBold(bool bold) {
    assign(m_bold, bold);
}
void EffectLabel::setFontFamily(const QString& family) {
    assign(m_fontFamily, family);
}

void EffectLabel::setLook(const PressLook& look) {
    if (look == m_look) return;
    m_look = look;
    emit lookChanged();
}

void EffectLabel::relayout() {
    QFont textFont;
    if (!m_fontFamily.isEmpty()) textFont.setFamily(m_fontFamily);
    textFont.setPixelSize(qRound(m_pixelSize));
    textFont.setBold(m_bold);
    QFont symbolFont(Symbol::fontFamily());
    symbolFont.setPixelSize(qRound(m_pixelSize));
    const QFontMetricsF textMetrics(textFont), symbolMetrics(symbolFont);

    // A part that is absent counts as 0, so it cannot make the label taller. Each part is then
    // centred in this height: text 20 high beside a symbol 24 high starts 2 down.
    m_labelHeight = std::max(m_text.isEmpty() ? 0.0 : textMetrics.height(),
                             m_symbol.isEmpty() ? 0.0 : symbolMetrics.height());
    QPainterPath label;
    label.setFillRule(Qt::WindingFill);  // as glyphs fill, overlapping contours and all
    double x = 0;
    if (!m_symbol.isEmpty()) {
        // A name without a glyph becomes an empty string, which adds no outline.
        const QString glyph = Symbol::glyph(m_symbol).value_or(QString());
        label.addText(x, (m_labelHeight - symbolMetrics.height()) / 2 + symbolMetrics.ascent(),
                      symbolFont, glyph);
        x += symbolMetrics.horizontalAdvance(glyph) + (m_text.isEmpty() ? 0 : kSymbolGap);
    }
    if (!m_text.isEmpty()) {
        label.addPath(outlinedText(
            m_text, textFont,
            QPointF(x, (m_labelHeight - textMetrics.height()) / 2 + textMetrics.ascent())));
        x += textMetrics.horizontalAdvance(m_text);
    }
    m_label = label;
    m_labelWidth = x;
    // The margin on all four sides gives the glows and the shadow room beyond the outlines.
    setImplicitSize(labelWidth() + 2 * kMargin, m_labelHeight + 2 * kMargin);
    emit labelChanged();
    update();
}

QColor EffectLabel::shaded(const QColor& color, const PressLook& look) {
    // Multiplied first, then brightened, then turned in hue; another order gives other colours
    // because brightening clamps. A red of 0.5 with a multiplier of 0.8 and a brightness of 0.1
    // goes to 0.4 and back to 0.5.
    const QColor multiplied = QColor::fromRgbF(
        color.redF() * look.multiply.redF(), color.greenF() * look.multiply.greenF(),
        color.blueF() * look.multiply.blueF(), color.alphaF());
    return hueTurned(brightened(multiplied, look.brightness), look.hueRotation);
}

void EffectLabel::paint(QPainter* painter) {
    // The path is also empty for text without outlines, such as spaces or picture emoji alone.
    if (m_label.isEmpty()) return;
    const QRectF bounds(0, 0, width(), height());
    // In an item 100 wide a label of 60 starts at 20. In one narrower than the label the origin is
    // negative, and the label sticks out equally on both sides.
    const QPointF origin((width() - labelWidth()) / 2, (height() - m_labelHeight) / 2);
    const QPainterPath label = m_label.translated(origin);
    painter->setRenderHint(QPainter::Antialiasing);
    auto glow = [&](const QColor& color, double radius, double dy) {
        // A fully transparent colour would show nothing, so the blur is not computed.
        if (color.alpha() == 0) return;
        SoftShadow::paint(*painter, bounds, color, radius, [&](QPainter& mask) {
            mask.fillPath(label.translated(0, dy), Qt::white);
        });
    };
    // Under the label, the outermost first.
    glow(hueTurned(m_look.secondGlowColor, m_look.hueRotation), m_look.secondGlowRadius, 0);
    glow(hueTurned(m_look.glowColor, m_look.hueRotation), m_look.glowRadius, 0);
    // Painted last of the three, so it lies directly under the label. Its colour does not follow
    // the hue turn, unlike those of the glows.
    glow(m_look.shadowColor, m_look.shadowRadius, m_look.shadowOffsetY);

    painter->fillPath(label, shaded(m_color, m_look));

    const QRectF box = label.boundingRect();
    // With both set, gloss wins. Its gradient ends at the middle of the label, and the transparent
    // last stop carries on below, so the lower half keeps its colour. Sheen spans the full height,
    // from white light at the top to a dark tint at the bottom.
    if (m_look.gloss || m_look.sheen) {
        QLinearGradient light(
            box.topLeft(), m_look.gloss ? QPointF(box.left(), box.center().y()) : box.bottomLeft());
        if (m_look.gloss) {
            light.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.55f));
            light.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
        } else {
            light.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.35f));
            light.setColorAt(0.5, Qt::transparent);
            light.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.15f));
        }
        painter->save();
        // Limits the light to the letter shapes; the save and restore around it keep the clip from
        // affecting later painting.
        painter->setClipPath(label);
        painter->fillRect(box, light);
        painter->restore();
    }
}
