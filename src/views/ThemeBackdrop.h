#pragma once

#include <QLineF>
#include <QList>
#include <QRectF>

#include "views/ThemedOutlineItem.h"

// The backdrop of a notch theme, painted inside the outline over `fill`.
class ThemeBackdrop : public ThemedOutlineItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY fillChanged)
public:
    explicit ThemeBackdrop(QQuickItem* parent = nullptr);

    QColor fill() const { return m_fill; }
    void setFill(const QColor& fill);

    void paint(QPainter* painter) override;
    bool blank() const override;
    static void paint(QPainter& painter, NotchTheme theme, const QRectF& frame, const QColor& tint);

    // Geometry of the procedural canvases for a frame of w × h.
    struct NeonGrid {
        QList<QLineF> rays;  // converging on a point above the frame; tint at 0.07, 1 pt
        QList<QRectF> bars;  // horizontal lines, crowding towards the horizon; tint at 0.06
    };
    struct Stripe {
        QRectF rect;
        double opacity;  // of the tint
    };
    static NeonGrid neonGrid(double w, double h);
    static QList<QRectF> terminalScanlines(double w, double h);  // black at 0.45
    static QList<Stripe> luxeLines(double w, double h);

signals:
    void fillChanged();

private:
    QColor m_fill = Qt::transparent;
};
