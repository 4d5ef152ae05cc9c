#pragma once

#include <QtQml/qqmlregistration.h>

#include <QEasingCurve>
#include <QObject>

// Springs and timing curves for the views' animations: a spring by its
// response and damping fraction runs over its settling time; a timing curve
// by its two control points runs over the duration its view gives.
class Curves : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QEasingCurve easeOut READ easeOut CONSTANT)
    Q_PROPERTY(QEasingCurve easeIn READ easeIn CONSTANT)
public:
    explicit Curves(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QEasingCurve spring(double response, double dampingFraction);
    Q_INVOKABLE static int springDuration(double response, double dampingFraction);
    Q_INVOKABLE static QEasingCurve timing(double x1, double y1, double x2, double y2);
    static QEasingCurve easeOut();
    static QEasingCurve easeIn();
};
