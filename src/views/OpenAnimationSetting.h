/*
 * Offers the chosen opening style to QML as three read-only properties with one notify signal
 * between them, since a change of style replaces the curve and the duration as well.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QEasingCurve>
#include <QObject>
#include <QVariantList>

#include "core/OpenAnimation.h"

class QQmlEngine;
class QJSEngine;

// The setting "openAnimation" as the views see it: the chosen style with its
// curve, live.
class OpenAnimationSetting : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString style READ style NOTIFY styleChanged)
    Q_PROPERTY(QEasingCurve easing READ easing NOTIFY styleChanged)
    Q_PROPERTY(int duration READ duration NOTIFY styleChanged)
public:
    static OpenAnimationSetting& shared();
    static OpenAnimationSetting* create(QQmlEngine*, QJSEngine*);

    QString style() const { return m_style.rawName(); }
    OpenAnimation openAnimation() const { return m_style; }
    QEasingCurve easing() const { return m_easing; }
    int duration() const { return m_duration; }

signals:
    void styleChanged();

private:
    friend class ServiceRegistry;
    // Private, so that code outside the class and the befriended registry cannot make a second
    // copy.
    OpenAnimationSetting();
    void load();

    // The curve and duration derive from the style; load() sets all three together.
    OpenAnimation m_style;
    QEasingCurve m_easing;
    int m_duration = 0;
};
