#include "core/NotchTheme.h"

#include <QFontDatabase>

#include "core/Settings.h"
#include "platform/Platform.h"

namespace {

struct ThemeRow {
    NotchTheme::Case value;
    const char* raw;
    const char* title;
    const char* summary;
    NotchTheme::FontDesign design;
};

using D = NotchTheme::FontDesign;
// In picker order.
const ThemeRow kThemes[] = {
    {NotchTheme::Classic, "classic", "Klasyczny", "Delikatne wciśnięcie", D::Default},
    {NotchTheme::Neon, "neon", "Neon", "Świecące krawędzie i błysk", D::Default},
    {NotchTheme::Bubble, "bubble", "Bańki", "Sprężyste przyciski jak bańki", D::Rounded},
    {NotchTheme::Terminal, "terminal", "Terminal", "Ekran CRT i klawisze", D::Monospaced},
    {NotchTheme::Luxe, "luxe", "Złoty", "Złota ramka i przechył", D::Serif},
    {NotchTheme::Galaxy, "galaxy", "Galaktyka", "Gwiazdy i kosmiczny blask", D::Default},
};

const ThemeRow& row(NotchTheme::Case c) {
    return kThemes[c];
}

}  // namespace

std::optional<NotchTheme> NotchTheme::fromRawName(const QString& raw) {
    for (const ThemeRow& r : kThemes)
        if (raw == QLatin1String(r.raw)) return NotchTheme(r.value);
    return std::nullopt;
}

NotchTheme NotchTheme::resolve(const std::optional<QString>& stored) {
    return stored ? fromRawName(*stored).value_or(Classic) : Classic;
}

NotchTheme NotchTheme::current() {
    return resolve(Settings::notchTheme.stored());
}

QList<NotchTheme> NotchTheme::allCases() {
    QList<NotchTheme> out;
    for (const ThemeRow& r : kThemes) out << r.value;
    return out;
}

QString NotchTheme::rawName() const {
    return QString::fromLatin1(row(m_case).raw);
}
QString NotchTheme::title() const {
    return QString::fromUtf8(row(m_case).title);
}
QString NotchTheme::summary() const {
    return QString::fromUtf8(row(m_case).summary);
}
NotchTheme::FontDesign NotchTheme::fontDesign() const {
    return row(m_case).design;
}

QColor NotchTheme::tint(const QColor& accent) const {
    switch (m_case) {
        case Neon:
            return accent;
        case Terminal:
            return QColor::fromRgbF(0.35f, 1.0f, 0.5f);
        case Luxe:
            return QColor::fromRgbF(0.95f, 0.78f, 0.40f);
        case Galaxy:
            return QColor::fromRgbF(0.72f, 0.55f, 1.0f);
        case Classic:
        case Bubble:
            break;
    }
    return Qt::white;
}

QString NotchTheme::fontFamily() const {
    return familyOf(fontDesign());
}

QString NotchTheme::familyOf(FontDesign design) {
    // Fontconfig's generic families, and for rounded the first installed of
    // the rounded faces Debian packages, else the default sans.
    switch (design) {
        case FontDesign::Monospaced:
            return QStringLiteral("monospace");
        case FontDesign::Serif:
            return QStringLiteral("serif");
        case FontDesign::Rounded:
            for (const QString& family : {QStringLiteral("Comfortaa"), QStringLiteral("Quicksand")})
                if (QFontDatabase::hasFamily(family)) return family;
            break;
        case FontDesign::Default:
            break;
    }
    return QStringLiteral("sans-serif");
}
