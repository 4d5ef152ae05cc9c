/*
 * Keeps the palette in force and makes palettes from two sources: a fixed table looked up by id,
 * and a calculation from one sampled colour. builtIn and fromSiteColor only return a value; it
 * takes effect when a caller passes it to setCurrent, after which current() shows it. The sampled
 * route splits the colour with hsbOf, varies saturation and brightness around the one hue, and
 * lets textColorOn choose the text colour.
 */
#include "core/AppTheme.h"

#include <QHash>
#include <algorithm>

#include "platform/ServiceRegistry.h"

namespace {

// Handed out by reference, so that current() and setCurrent() work on the same slot.
std::optional<AppTheme>& g_current() {
    return ServiceRegistry::state<AppTheme, std::optional<AppTheme>>();
}

// The values fill AppTheme by position, so they must keep the order of its fields. The fixed empty
// value is tint2, which no built-in theme sets.
AppTheme theme(const char* id, QColor accent, QColor button, QColor tint, AppTheme::Look look,
               std::optional<QColor> keyFill, QColor onAccent, std::optional<double> tileRadius,
               std::optional<double> pillRadius) {
    return {QString::fromLatin1(id),
            accent,
            button,
            tint,
            std::nullopt,
            look,
            keyFill,
            onAccent,
            tileRadius,
            pillRadius};
}

// Built once, at the first call. The text colour on the accent is entered by hand, not taken from
// textColorOn: "logic" has white although its accent's luminance comes to about 0.51.
const QHash<QString, AppTheme>& builtInThemes() {
    static const QHash<QString, AppTheme> themes = [] {
        using L = AppTheme::Look;
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        // clang-format off
        const AppTheme list[] = {
            theme("fcp", {255, 214, 10}, {255, 214, 10}, {30, 30, 30}, L::Standard, QColor(58, 58, 60), black, 6, 5),
            theme("pxm", {255, 138, 61}, {240, 102, 30}, {42, 42, 44}, L::Standard, QColor(68, 68, 70), black, 9, 7),
            theme("logic", {47, 143, 255}, {47, 143, 255}, {43, 43, 43}, L::Standard, QColor(74, 74, 74), white, 5, 4),
            theme("fl", {255, 138, 0}, {255, 138, 0}, {46, 53, 58}, L::Standard, QColor(74, 84, 91), black, 3, 3),
            theme("pages", {255, 159, 10}, {255, 159, 10}, {40, 40, 42}, L::Standard, QColor(58, 58, 60), black, 8, 6),
            theme("word", {24, 90, 189}, {24, 90, 189}, {38, 38, 38}, L::Standard, QColor(59, 59, 59), white, 4, 4),
            theme("numbers", {48, 209, 88}, {48, 209, 88}, {40, 40, 42}, L::Standard, QColor(58, 58, 60), black, 8, 6),
            theme("excel", {16, 124, 65}, {16, 124, 65}, {38, 38, 38}, L::Standard, QColor(59, 59, 59), white, 4, 4),
            theme("keynote", {10, 132, 255}, {10, 132, 255}, {40, 40, 42}, L::Standard, QColor(58, 58, 60), white, 8, 6),
            theme("ppt", {196, 62, 28}, {196, 62, 28}, {38, 38, 38}, L::Standard, QColor(59, 59, 59), white, 4, 4),
            theme("pdf", {217, 48, 37}, {217, 48, 37}, {38, 38, 38}, L::Standard, QColor(59, 59, 59), white, 6, 6),
            theme("yt", {255, 0, 51}, {255, 0, 51}, {15, 15, 15}, L::Standard, QColor(39, 39, 39), white, 12, 8),
            theme("nf", {229, 9, 20}, {229, 9, 20}, {20, 20, 20}, L::Standard, QColor(58, 58, 58), white, 4, 4),
            theme("x", {239, 243, 244}, {239, 243, 244}, black, L::Standard, QColor(32, 35, 39), black, 16, std::nullopt),
            theme("gh", {35, 134, 54}, {35, 134, 54}, {13, 17, 23}, L::Standard, QColor(33, 38, 45), white, 6, 6),
            theme("fb", {8, 102, 255}, {8, 102, 255}, {36, 37, 38}, L::Facebook, QColor(58, 59, 60), white, 8, 6),
            theme("ig", {255, 79, 139}, {214, 41, 118}, black, L::Instagram, QColor(38, 38, 38), white, 10, 8),
            theme("safari", {108, 184, 255}, {10, 132, 255}, {7, 26, 51}, L::Standard, std::nullopt, black, std::nullopt, std::nullopt),
            theme("chrome", {138, 180, 248}, {26, 115, 232}, {11, 23, 48}, L::Standard, std::nullopt, black, std::nullopt, std::nullopt),
        };
        // clang-format on
        QHash<QString, AppTheme> byId;
        // An id listed twice would keep only its last entry.
        for (const AppTheme& t : list) byId.insert(t.id, t);
        return byId;
    }();
    return themes;
}

// Only the saturation is clamped. Hue and brightness must arrive within 0 to 1, since Qt answers
// other brightness values with an invalid colour.
QColor fromHsb(float hue, float saturation, float brightness) {
    return QColor::fromHsvF(hue, std::clamp(saturation, 0.0f, 1.0f), brightness);
}

}  // namespace

// The reference shows later changes too; a caller that compares old and new needs a copy.
const std::optional<AppTheme>& AppTheme::current() {
    return g_current();
}

void AppTheme::setCurrent(const std::optional<AppTheme>& theme) {
    g_current() = theme;
}

const QLinearGradient& AppTheme::instagramGradient() {
    static const QLinearGradient gradient = [] {
        // In object mode the points are fractions of the filled item's box with y running down:
        // (0, 1) is bottom left, (1, 0) top right.
        QLinearGradient g(0, 1, 1, 0);
        g.setCoordinateMode(QGradient::ObjectMode);
        const QColor stops[] = {
            {254, 218, 117}, {250, 126, 30}, {214, 41, 118}, {150, 47, 191}, {79, 91, 213}};
        // Stops fall at 0, 0.25, 0.5, 0.75 and 1; dividing by the integer 4 would put the first
        // four at 0.
        for (int i = 0; i < 5; ++i) g.setColorAt(i / 4.0, stops[i]);
        return g;
    }();
    return gradient;
}

std::optional<AppTheme> AppTheme::builtIn(const QString& id) {
    const auto found = builtInThemes().constFind(id);
    if (found == builtInThemes().constEnd()) return std::nullopt;
    return *found;
}

// Pure blue has saturation 1 and brightness 1: the accent gets 0.75 and 1, the button 1 and 0.9,
// the tint 1 and 0.2. The accent's luminance is then about 0.30, so its text is white. Black has
// saturation 0 and gives greys of brightness 0.85, 0.55 and 0.2.
AppTheme AppTheme::fromSiteColor(const QString& id, const QColor& color) {
    const Hsb c = hsbOf(color);
    const QColor accent =
        fromHsb(c.hue, std::min(0.75f * c.saturation, 1.0f), std::max(c.brightness, 0.85f));
    return {id,
            accent,
            fromHsb(c.hue, std::min(c.saturation, 1.0f), std::clamp(c.brightness, 0.55f, 0.9f)),
            fromHsb(c.hue, std::min(1.1f * c.saturation, 1.0f), 0.2f),
            std::nullopt,
            Look::Standard,
            std::nullopt,
            textColorOn(accent),
            std::nullopt,
            std::nullopt};
}

AppTheme::Hsb AppTheme::hsbOf(const QColor& color) {
    Hsb hsb;
    color.toRgb().getHsvF(&hsb.hue, &hsb.saturation, &hsb.brightness);
    hsb.hue = std::max(hsb.hue, 0.0f);  // Qt gives grey the hue -1
    return hsb;
}

QColor AppTheme::textColorOn(const QColor& accent) {
    const QRgba64 c = accent.toRgb().rgba64();
    const double luminance = 0.2126 * (c.red() / 65535.0) + 0.7152 * (c.green() / 65535.0) +
                             0.0722 * (c.blue() / 65535.0);
    return luminance < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
}

// The two likes swap in a filled symbol of their own; other actions keep the caller's symbol, and
// an id not named here turns white.
AppTheme::PressedLook AppTheme::pressedSocialLook(const QString& actionId, const QString& symbol) {
    if (actionId == "fb.like") return {"hand.thumbsup.fill", QColor(8, 102, 255)};
    if (actionId == "x.like") return {"heart.fill", QColor(249, 24, 128)};
    if (actionId == "x.repost") return {symbol, QColor(0, 186, 124)};
    if (actionId == "x.bookmark" || actionId == "x.reply") return {symbol, QColor(29, 155, 240)};
    return {symbol, QColor(Qt::white)};
}
