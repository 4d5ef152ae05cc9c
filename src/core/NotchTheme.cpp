#include "core/NotchTheme.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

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

// The ink a font lays down for the digits of a day, as the theme cards show
// them: the sum of the coverage of every pixel.
double inkOf(const QFont& font) {
    QImage image(64, 40, QImage::Format_Grayscale8);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("13"));
    painter.end();
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) ink += line[x] / 255.0;
    }
    return ink;
}

// Whether the family's bold draws plainly heavier than its regular. Some
// packaged faces carry a bold hardly heavier than their regular, which reads
// as no bold at all beside the other themes' type.
bool drawsBold(const QString& family) {
    QFont regular(family);
    regular.setPixelSize(22);
    QFont bold(regular);
    bold.setWeight(QFont::Bold);
    return inkOf(bold) >= 1.4 * inkOf(regular);
}

// The first installed of the rounded faces Debian packages whose bold draws
// bold, else the first installed, else none.
QString roundedFamily() {
    static const QString family = [] {
        QString installed;
        for (const QString& f : {QStringLiteral("Comfortaa"), QStringLiteral("Quicksand")}) {
            if (!QFontDatabase::hasFamily(f)) continue;
            if (drawsBold(f)) return f;
            if (installed.isEmpty()) installed = f;
        }
        return installed;
    }();
    return family;
}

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
    // Fontconfig's generic families, and for rounded a rounded face Debian
    // packages, else the default sans.
    switch (design) {
        case FontDesign::Monospaced:
            return QStringLiteral("monospace");
        case FontDesign::Serif:
            return QStringLiteral("serif");
        case FontDesign::Rounded:
            if (const QString family = roundedFamily(); !family.isEmpty()) return family;
            break;
        case FontDesign::Default:
            break;
    }
    return QStringLiteral("sans-serif");
}
