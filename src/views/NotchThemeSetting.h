#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QVariantList>

#include "core/NotchTheme.h"
#include "views/ThemedPress.h"

class QQmlEngine;
class QJSEngine;

// The setting "notch.theme" as the views see it: resolved, live, and written
// only by the theme picker.
class NotchThemeSetting : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString theme READ theme NOTIFY themeChanged)
    // The font family of the current theme, which the notch's content takes.
    Q_PROPERTY(QString family READ family NOTIFY themeChanged)
    Q_PROPERTY(QVariantList cases READ cases CONSTANT)
    Q_PROPERTY(QColor accent READ accent NOTIFY accentChanged)
public:
    static NotchThemeSetting& shared();
    static NotchThemeSetting* create(QQmlEngine*, QJSEngine*);

    QString theme() const { return m_theme.rawName(); }
    NotchTheme notchTheme() const { return m_theme; }
    QString family() const { return m_theme.fontFamily(); }
    // Every theme in picker order: raw name, title, summary, font family.
    QVariantList cases() const;

    Q_INVOKABLE void choose(const QString& raw);
    // The theme's tint with the current accent colour.
    Q_INVOKABLE QColor tint(const QString& raw) const;
    Q_INVOKABLE QString fontFamily(const QString& raw) const;

    // The current accent colour, which marks the selected card.
    QColor accent() const;
    // A theme card of the picker, selected or not.
    Q_INVOKABLE QColor cardFill(bool selected) const;
    Q_INVOKABLE QColor cardBorder(bool selected) const;
    Q_INVOKABLE double cardBorderWidth(bool selected) const;
    Q_INVOKABLE QColor cardTitleColor(bool selected) const;
    // The miniature of a theme: its sample text colour and the glow of its icons.
    Q_INVOKABLE QColor previewTextColor(const QString& raw) const;
    Q_INVOKABLE PressLook previewIconLook(const QString& raw) const;

signals:
    void themeChanged();
    void accentChanged();

private:
    friend class ServiceRegistry;
    NotchThemeSetting();

    NotchTheme m_theme;
};
