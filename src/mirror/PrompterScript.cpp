#include "mirror/PrompterScript.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>
#include <ranges>

PrompterScript::PrompterScript(QQuickItem* parent) : PaintedItem(parent) {
    // Shaped once, painted many times over as the script scrolls.
    m_layout.setCacheEnabled(true);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout.setTextOption(option);
}

void PrompterScript::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    emit textChanged();
    invalidate();
}

void PrompterScript::setFont(const QFont& font) {
    if (font == m_font) return;
    m_font = font;
    emit fontChanged();
    invalidate();
}

void PrompterScript::setColor(const QColor& color) {
    if (color == m_color) return;
    m_color = color;
    emit colorChanged();
    update();
}

void PrompterScript::setLineHeight(double height) {
    if (height == m_lineHeight) return;
    m_lineHeight = height;
    emit lineHeightChanged();
    invalidate();
}

void PrompterScript::setLeftPadding(double padding) {
    if (padding == m_leftPadding) return;
    m_leftPadding = padding;
    emit paddingChanged();
    invalidate();
}

void PrompterScript::setRightPadding(double padding) {
    if (padding == m_rightPadding) return;
    m_rightPadding = padding;
    emit paddingChanged();
    invalidate();
}

void PrompterScript::setTopPadding(double padding) {
    if (padding == m_topPadding) return;
    m_topPadding = padding;
    emit paddingChanged();
    update();
}

bool PrompterScript::blank() const {
    return m_text.isEmpty() || m_layout.lineCount() == 0;
}

double PrompterScript::roomWidth() const {
    return std::max(0.0, width() - m_leftPadding - m_rightPadding);
}

void PrompterScript::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    PaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size()) return;
    // The fades follow the area's height; the lines, its width.
    if (roomWidth() != m_laidOutWidth)
        invalidate();
    else
        update();
}

void PrompterScript::itemChange(ItemChange change, const ItemChangeData& value) {
    PaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged && value.boolValue && m_stale) relayout();
}

void PrompterScript::invalidate() {
    m_stale = true;
    if (isVisible()) relayout();
}

void PrompterScript::relayout() {
    m_stale = false;
    const double room = roomWidth();
    // A plain text's line breaks, as a Text item takes them.
    QString text = m_text;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    m_layout.setText(text);
    m_layout.setFont(m_font);
    m_layout.beginLayout();
    double y = 0;
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(room);
        // Each line stands at the foot of its own height, as in a Text item
        // of fixed line height.
        const double pitch = m_lineHeight > 0 ? m_lineHeight : line.height();
        line.setPosition(QPointF(0, y + pitch - line.height()));
        y += pitch;
    }
    m_layout.endLayout();
    if (room != m_laidOutWidth || y != m_contentHeight) {
        m_laidOutWidth = room;
        m_contentHeight = y;
        emit contentSizeChanged();
    }
    update();
}

void PrompterScript::paint(QPainter* painter) {
    if (blank() || height() <= 0) return;
    // The fades belong to the area, not to the text: fixed to the item
    // while the lines move through them.
    QLinearGradient fade(0, 0, 0, height());
    QColor clear = m_color;
    clear.setAlpha(0);
    fade.setColorAt(0, clear);
    fade.setColorAt(kOpaqueStart, m_color);
    fade.setColorAt(kOpaqueEnd, m_color);
    fade.setColorAt(1, clear);
    painter->setPen(QPen(QBrush(fade), 0));
    // Only the lines inside the area: from the first whose foot lies below
    // its top to the last whose top lies above its foot.
    const auto lines = std::views::iota(0, m_layout.lineCount());
    const auto first = std::ranges::partition_point(lines, [&](int i) {
        const QTextLine line = m_layout.lineAt(i);
        return m_topPadding + line.y() + line.height() <= 0;
    });
    const QPointF origin(m_leftPadding, m_topPadding);
    for (int i : std::ranges::subrange(first, lines.end())) {
        const QTextLine line = m_layout.lineAt(i);
        if (m_topPadding + line.y() >= height()) break;
        line.draw(painter, origin);
    }
}
