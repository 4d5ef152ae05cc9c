#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>

class QQmlEngine;
class QJSEngine;

// The look of the companions' keys, tiles and chips in the accent theme in
// force: the theme's key fill, else its button colour at an opacity fixed
// per element, else white at a lower opacity; its radii, else fixed ones.
class CompanionStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY changed)
    // Bumped when the theme changes: a binding that calls the functions
    // below reads it to be evaluated again.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    static CompanionStyle& shared();
    static CompanionStyle* create(QQmlEngine*, QJSEngine*);

    // The fill of an unselected element.
    Q_INVOKABLE static QColor keyFill(double buttonOpacity, double plainOpacity);
    // The theme's tile radius up to `cap`, else `fallback`.
    Q_INVOKABLE static double tileRadius(double fallback, double cap);
    Q_INVOKABLE static double pillRadius(double fallback);
    // Content drawn on the accent: the theme's colour, black without one.
    static QColor onAccent();
    int revision() const { return m_revision; }

signals:
    void changed();

private:
    friend class ServiceRegistry;
    CompanionStyle();
    int m_revision = 0;
};
