/*
 * Draws one symbol glyph as a filled outline with a vertical gradient. Changes of symbol or size
 * rebuild the cached outline and its metrics in relayout(), while colour changes only ask for a
 * repaint. paint() then centres the cached outline in the item.
 */
#include "views/GradientSymbol.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include "core/Symbol.h"

GradientSymbol::GradientSymbol(QQuickItem* parent) : PaintedItem(parent) {
    relayout();
}

void GradientSymbol::setSymbol(const QString& symbol) {
    if (symbol == m_symbol) return;
    m_symbol = symbol;
    relayout();
}

void GradientSymbol::setPixelSize(double size) {
    if (qFuzzyCompare(size, m_pixelSize)) return;
    m_pixelSize = size;
    relayout();
}

void GradientSymbol::setTopColor(const QColor& color) {
    if (color == m_top) return;
    m_top = color;
    emit topColorChanged();
    update();
}

void GradientSymbol::setBottomColor(const QColor& color) {
    if (color == m_bottom) return;
    m_bottom = color;
    emit bottomColorChanged();
    update();
}

void GradientSymbol::relayout() {
    QFont font(Symbol::fontFamily());
    font.setPixelSize(qRound(m_pixelSize));
    const QFontMetricsF metrics(font);
    // An unknown symbol becomes an empty string: no outline, no advance, and paint() draws
    // nothing.
    const QString glyph = Symbol::glyph(m_symbol).value_or(QString());
    QPainterPath path;
    // addText() takes the baseline, so the ascent as y puts the top of the line box at 0.
    path.addText(0, metrics.ascent(), font, glyph);
    m_glyph = path;
    m_advance = metrics.horizontalAdvance(glyph);
    m_lineHeight = metrics.height();
    setImplicitSize(m_advance, m_lineHeight);
    emit glyphChanged();
    update();
}

void GradientSymbol::paint(QPainter* painter) {
    if (m_glyph.isEmpty()) return;
    // Centres the line box, not the ink, so glyphs keep their place relative to the baseline.
    const QPainterPath glyph =
        m_glyph.translated((width() - m_advance) / 2, (height() - m_lineHeight) / 2);
    // The gradient spans the ink alone, so both end colours are reached on the glyph itself.
    const QRectF box = glyph.boundingRect();
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, m_top);
    fill.setColorAt(1, m_bottom);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(glyph, fill);
}
