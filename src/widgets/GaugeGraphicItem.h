#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>

#include "core/PaintedItem.h"
#include "widgets/GaugeStyle.h"

class QPainter;

// The graphic of a gauge card in one of the five styles other than liquid:
// ring, thermometer, lamps, dial or digital number. The item reaches
// `margin` beyond the graphic's room on every side, so that glows are drawn
// into the same picture.
class GaugeGraphicItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(GaugeGraphic)
    Q_PROPERTY(QString style READ style WRITE setStyle NOTIFY changed)
    Q_PROPERTY(double fraction READ fraction WRITE setFraction NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QString number READ number WRITE setNumber NOTIFY changed)
    Q_PROPERTY(QString detail READ detail WRITE setDetail NOTIFY changed)
    Q_PROPERTY(double margin READ margin CONSTANT)
public:
    static constexpr double kMargin = 8;

    struct Dial {
        double radius = 0;
        QPointF centre;
    };
    struct Thermometer {
        QRectF tube;
        QRectF fill;
        QRectF bulb;
    };

    explicit GaugeGraphicItem(QQuickItem* parent = nullptr);

    // Geometry of the styles in a room of `room`, for a shown fraction `f`.
    static QRectF ringCircle(QSizeF room);
    static Thermometer thermometer(QSizeF room, double f);
    static int litLamps(double f);
    static QList<QRectF> lamps(QSizeF room);
    // The fill of lamp `index` (0–9) when lit: the gauge's colour, then amber, then red.
    static QColor lampColor(int index, const QColor& color);
    static Dial dial(QSizeF room);
    // Degrees clockwise from straight up: −90 at 0, 0 at one half, 90 at 1.
    static double needleAngle(double f);

    QString style() const { return GaugeStyle::rawValue(m_style); }
    void setStyle(const QString& raw);
    double fraction() const { return m_fraction; }
    void setFraction(double f);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QString number() const { return m_number; }
    void setNumber(const QString& number);
    QString detail() const { return m_detail; }
    void setDetail(const QString& detail);
    double margin() const { return kMargin; }

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    template <class T>
    void assign(T& field, const T& value);

    void paintRing(QPainter& p, QSizeF room) const;
    void paintThermometer(QPainter& p, QSizeF room) const;
    void paintLamps(QPainter& p, QSizeF room) const;
    void paintDial(QPainter& p, QSizeF room) const;
    void paintDigital(QPainter& p, QSizeF room) const;

    GaugeStyle::Kind m_style = GaugeStyle::Kind::Ring;
    double m_fraction = 0;
    QColor m_color = Qt::white;
    QString m_number;
    QString m_detail;
};
