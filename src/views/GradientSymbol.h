#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QPainterPath>

#include "core/PaintedItem.h"

// A symbol filled with a vertical gradient, from `topColor` at its top to
// `bottomColor` at its bottom (one colour when both are the same). Its
// implicit size is the glyph's line box.
class GradientSymbol : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY glyphChanged)
    Q_PROPERTY(double pixelSize READ pixelSize WRITE setPixelSize NOTIFY glyphChanged)
    Q_PROPERTY(QColor topColor READ topColor WRITE setTopColor NOTIFY topColorChanged)
    Q_PROPERTY(QColor bottomColor READ bottomColor WRITE setBottomColor NOTIFY bottomColorChanged)
public:
    explicit GradientSymbol(QQuickItem* parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    double pixelSize() const { return m_pixelSize; }
    void setPixelSize(double size);
    QColor topColor() const { return m_top; }
    void setTopColor(const QColor& color);
    QColor bottomColor() const { return m_bottom; }
    void setBottomColor(const QColor& color);

    void paint(QPainter* painter) override;

signals:
    void glyphChanged();
    void topColorChanged();
    void bottomColorChanged();

private:
    void relayout();

    QString m_symbol;
    double m_pixelSize = 16;
    QColor m_top = Qt::white;
    QColor m_bottom = Qt::white;
    QPainterPath m_glyph;
    double m_advance = 0;
    double m_lineHeight = 0;
};
