#pragma once

#include <QtQml/qqmlregistration.h>

#include <QEasingCurve>

#include "notch/NotchOutlineItem.h"

// The magnet mask as an opaque shape over its whole area, for masking the
// notch shell while a side lobe stepped aside. The cut widths animate with the
// spring it offers; the radii and the island flag change at once. (An item's
// `left` and `right` are its anchor lines, hence `cutLeft` and `cutRight`.)
class MagnetMaskItem : public NotchOutlineItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double cutLeft MEMBER m_left WRITE setLeft NOTIFY changed)
    Q_PROPERTY(double cutRight MEMBER m_right WRITE setRight NOTIFY changed)
    Q_PROPERTY(QSizeF notch MEMBER m_notch WRITE setNotch NOTIFY changed)
    Q_PROPERTY(QEasingCurve springEasing READ springEasing CONSTANT)
    Q_PROPERTY(int springDuration READ springDuration CONSTANT)

public:
    explicit MagnetMaskItem(QQuickItem* parent = nullptr);

    void setLeft(double value);
    void setRight(double value);
    void setNotch(const QSizeF& value);

    // The mask's outline laid out in `rect`.
    QPainterPath path(const QRectF& rect) const;

    static QEasingCurve springEasing();
    static int springDuration();

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    template <class T>
    void assign(T& field, const T& value);

    double m_left = 0;
    double m_right = 0;
    QSizeF m_notch;
};
