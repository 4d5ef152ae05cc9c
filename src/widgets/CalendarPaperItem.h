#pragma once

#include <QtQml/qqmlregistration.h>

#include "core/PaintedItem.h"

// One of the two paintings of a calendar sheet around its content: the
// paper under it or the ageing over it. The item reaches `margin` beyond
// the sheet on every side, for the shadows.
class CalendarPaperItem : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // Raw name of the skin; a name of no skin paints the classic one.
    Q_PROPERTY(QString skin READ skin WRITE setSkin NOTIFY changed)
    // Painted over the content rather than under it.
    Q_PROPERTY(bool over READ over WRITE setOver NOTIFY changed)
    Q_PROPERTY(double margin READ margin CONSTANT)

public:
    explicit CalendarPaperItem(QQuickItem* parent = nullptr);

    QString skin() const { return m_skin; }
    void setSkin(const QString& skin);
    bool over() const { return m_over; }
    void setOver(bool over);
    static double margin();

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    QString m_skin;
    bool m_over = false;
};
