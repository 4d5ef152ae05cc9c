#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPainterPath>
#include <QVariant>

// The outline of a rectangle with rounded corners from (0, 0), as a
// QPainterPath for the painted layers that keep inside it; as an item's
// containment mask, the item takes only the presses inside it.
class RoundedOutline : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double width MEMBER m_width WRITE setWidth NOTIFY pathChanged)
    Q_PROPERTY(double height MEMBER m_height WRITE setHeight NOTIFY pathChanged)
    Q_PROPERTY(double radius MEMBER m_radius WRITE setRadius NOTIFY pathChanged)
    Q_PROPERTY(QVariant path READ path NOTIFY pathChanged)
public:
    using QObject::QObject;

    void setWidth(double width);
    void setHeight(double height);
    void setRadius(double radius);
    QVariant path() const;
    Q_INVOKABLE bool contains(const QPointF& point) const;

signals:
    void pathChanged();

private:
    void set(double& field, double value);
    QPainterPath outline() const;

    double m_width = 0;
    double m_height = 0;
    double m_radius = 0;
};
