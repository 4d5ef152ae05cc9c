#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>

class QQmlEngine;
class QJSEngine;

// The accent colour in force, for views: the open companion tab's theme
// accent, else the skin's; live as either changes.
class Accent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor color READ color NOTIFY changed)
public:
    static Accent& shared();
    static Accent* create(QQmlEngine*, QJSEngine*);

    QColor color() const;

signals:
    void changed();

private:
    friend class ServiceRegistry;
    Accent();
};
