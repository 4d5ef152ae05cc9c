#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QString>
#include <optional>

// The accent palette of an application or a web site. While one is current
// it replaces the skin's highlights and panel tint.
struct AppTheme {
    enum class Look { Standard, Facebook, Instagram };

    QString id;
    QColor accent;
    QColor button;
    QColor tint;
    std::optional<QColor> tint2;
    Look look = Look::Standard;
    std::optional<QColor> keyFill;
    QColor onAccent;
    std::optional<double> tileRadius;
    std::optional<double> pillRadius;

    bool operator==(const AppTheme&) const = default;

    // The theme in force for the whole process; absent while the skin alone
    // decides. Written only by the accent-theme centre, on the main thread.
    static const std::optional<AppTheme>& current();
    static void setCurrent(const std::optional<AppTheme>& theme);

    // The five-colour gradient of the instagram look, from the bottom-leading
    // to the top-trailing corner of the filled item.
    static const QLinearGradient& instagramGradient();

    struct PressedLook {
        QString symbol;
        QColor color;
    };
    // How a social-site action button shows that it was pressed.
    static PressedLook pressedSocialLook(const QString& actionId, const QString& symbol);
};
