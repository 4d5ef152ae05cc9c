#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

// The language menu of the general page: its label, its items with the
// current choice, and the choices, each of which relaunches the application.
class LanguageMenuModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString label READ label NOTIFY changed)
    // Empty while the system's languages apply.
    Q_PROPERTY(QString current READ current NOTIFY changed)
    // The 22 languages as {code, name}.
    Q_PROPERTY(QVariantList entries READ entries CONSTANT)
public:
    explicit LanguageMenuModel(QObject* parent = nullptr);

    QString label() const;
    QString current() const;
    QVariantList entries() const;

    Q_INVOKABLE void choose(const QString& code);
    Q_INVOKABLE void resetToSystem();

signals:
    void changed();
};

// The menu of the thirteen opening animations of the look page.
class AnimationMenuModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The raw name of the animation in force (drop for an unknown stored name).
    Q_PROPERTY(QString current READ current NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    // Every animation as {raw, title, symbol}.
    Q_PROPERTY(QVariantList animations READ animations CONSTANT)
public:
    explicit AnimationMenuModel(QObject* parent = nullptr);

    QString current() const;
    QString label() const;
    QVariantList animations() const;

    // Stores the animation and has every open notch play it again, also when
    // it already was the chosen one.
    Q_INVOKABLE void choose(const QString& raw);

signals:
    void changed();
};
