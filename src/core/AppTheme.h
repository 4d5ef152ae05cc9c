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

    // The fixed theme of an application or site ("fcp", "word", "yt",
    // "safari" …), or none for any other id.
    static std::optional<AppTheme> builtIn(const QString& id);
    // A site's theme from one colour sampled from it: a light accent, a
    // button of middle brightness and a deep tint of the colour's hue.
    static AppTheme fromSiteColor(const QString& id, const QColor& color);
    // Hue, saturation and brightness (0 to 1) of a colour in sRGB; grey has
    // hue 0.
    struct Hsb {
        float hue = 0;
        float saturation = 0;
        float brightness = 0;
    };
    static Hsb hsbOf(const QColor& color);
    // Black on accents whose luminance is 0.5 or more, white on darker ones.
    static QColor textColorOn(const QColor& accent);

    struct PressedLook {
        QString symbol;
        QColor color;
    };
    // How a social-site action button shows that it was pressed.
    static PressedLook pressedSocialLook(const QString& actionId, const QString& symbol);
};
