/*
 * Passes the item's painting on to CalendarPaperPainter, which measures from the sheet's own
 * corner; paint therefore takes the margin off the size and shifts the origin by it. Changing a
 * property schedules a repaint.
 */
#include "widgets/CalendarPaperItem.h"

#include "widgets/CalendarPaperPainter.h"

CalendarPaperItem::CalendarPaperItem(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    // The sheet lets clicks through to what lies below it.
    setAcceptedMouseButtons(Qt::NoButton);
}

void CalendarPaperItem::setSkin(const QString& skin) {
    if (skin == m_skin) return;
    m_skin = skin;
    emit changed();
    update();
}

void CalendarPaperItem::setOver(bool over) {
    if (over == m_over) return;
    m_over = over;
    emit changed();
    update();
}

double CalendarPaperItem::margin() {
    return CalendarPaperPainter::kShadowMargin;
}

void CalendarPaperItem::paint(QPainter* painter) {
    const QSizeF sheet(width() - 2 * margin(), height() - 2 * margin());
    // An item no wider or no taller than both margins together has no sheet to paint.
    if (sheet.isEmpty()) return;
    painter->translate(margin(), margin());
    const CalendarSkin::Kind skin = CalendarSkin::fromStored(m_skin);
    if (m_over)
        CalendarPaperPainter::paintOver(*painter, skin, sheet);
    else
        CalendarPaperPainter::paintUnder(*painter, skin, sheet);
}
