#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>

#include "core/NotchTheme.h"
#include "notch/NotchOutlineItem.h"

// Base of the items that paint a notch theme inside or along the outline.
class ThemedOutlineItem : public NotchOutlineItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY themeChanged)
public:
    explicit ThemedOutlineItem(QQuickItem* parent = nullptr);

    QString theme() const { return m_theme; }
    void setTheme(const QString& raw);

    NotchTheme notchTheme() const { return NotchTheme::resolve(m_theme); }
    // Neon looks its accent up at every draw, so it follows app, site and skin.
    QColor tint() const;

signals:
    void themeChanged();

private:
    QString m_theme;
};
