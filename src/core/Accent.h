#pragma once

#include <QtQml/qqmlregistration.h>

#include <QBrush>
#include <QColor>
#include <QObject>

class QQmlEngine;
class QJSEngine;

// The accent colour in force: the open companion tab's theme accent
// (AppTheme::current) when there is one, else the skin's. Every view draws
// its accent through the static rules below; the property is live for QML as
// the theme or the skin changes.
class Accent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor color READ color NOTIFY changed)
public:
    static Accent& shared();
    static Accent* create(QQmlEngine*, QJSEngine*);

    QColor color() const;

    static QColor accentColor();
    static QColor secondColor();
    // The accent as a fill: the instagram gradient for a theme with that look.
    static QBrush accentStyle();
    // The quiet fill of keys, dividers and field backgrounds.
    static QColor keyFillColor();

signals:
    void changed();

private:
    friend class ServiceRegistry;
    Accent();
};
