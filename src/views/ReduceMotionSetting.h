#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

class QQmlEngine;
class QJSEngine;

// The desktop's wish for less motion, as the views bind to it.
class ReduceMotionSetting : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool on READ on NOTIFY changed)
public:
    static ReduceMotionSetting* create(QQmlEngine*, QJSEngine*);

    bool on() const;

signals:
    void changed();

private:
    friend class ServiceRegistry;
    ReduceMotionSetting();
};
