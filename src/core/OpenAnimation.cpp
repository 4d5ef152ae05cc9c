/*
 * Describes the opening styles of the notch and derives their motion from one table indexed by the
 * style. A stored name is resolved to a style, whose row then supplies texts, delay and spring
 * constants. The easing curve and the duration both come from spring(), with a fixed ease-out for
 * a row without one. The outline's start size is computed apart, from the sizes the caller passes
 * in.
 */
#include "core/OpenAnimation.h"

#include "core/Settings.h"
#include "core/TimingCurves.h"
#include "platform/Platform.h"

namespace {

struct StyleRow {
    OpenAnimation::Style style;
    const char* raw;
    const char* title;
    const char* symbol;
    double mass, stiffness, damping;  // mass 0: no spring
    double openDelay;
};

// In the order of the settings menu.
const StyleRow kStyles[] = {
    {OpenAnimation::Drop, "drop", "Kropla", "drop.fill", 1, 190, 13, 0.2},
    {OpenAnimation::Spring, "spring", "Sprężyna", "arrow.up.and.down.circle", 1, 230, 10, 0.03},
    {OpenAnimation::Unfold, "unfold", "Rozkładanie", "arrow.left.and.right", 1, 240, 21, 0.17},
    {OpenAnimation::Stretch, "stretch", "Rozciąganie", "arrow.up.and.down", 1, 240, 21, 0.17},
    {OpenAnimation::Jelly, "jelly", "Galaretka", "circle.hexagongrid.fill", 1.2, 170, 7.5, 0.2},
    {OpenAnimation::Bubble, "bubble", "Bańka", "circle.fill", 0.9, 210, 14, 0.2},
    {OpenAnimation::Zoom, "zoom", "Wyskok", "plus.magnifyingglass", 0.8, 250, 16, 0.03},
    {OpenAnimation::Mist, "mist", "Mgła", "cloud.fog.fill", 0, 0, 0, 0.03},
    {OpenAnimation::Flip, "flip", "Klapka 3D", "rotate.3d", 1, 150, 14, 0.03},
    {OpenAnimation::Curtain, "curtain", "Kurtyna", "rectangle.topthird.inset.filled", 1.4, 170, 21,
     0.03},
    {OpenAnimation::Wave, "wave", "Fala", "dot.radiowaves.up.forward", 1, 180, 12, 0.03},
    {OpenAnimation::Duo, "duo", "Duo", "book.pages.fill", 1, 160, 19, 0.03},
    {OpenAnimation::Gummy, "gummy", "Żelek", "aqi.medium", 1, 280, 8, 0.03},
};

// Stands in for the spring's own duration in a row whose mass is 0.
constexpr int kMistMs = 500;

// Indexes by the style's value, so the rows must follow the order of the Style enum; a row moved
// for the menu's sake alone would give styles each other's motion.
const StyleRow& row(OpenAnimation::Style s) {
    return kStyles[s];
}

}  // namespace

std::optional<OpenAnimation> OpenAnimation::fromRawName(const QString& raw) {
    for (const StyleRow& r : kStyles)
        if (raw == QLatin1String(r.raw)) return OpenAnimation(r.style);
    return std::nullopt;
}

OpenAnimation OpenAnimation::resolve(const std::optional<QString>& stored) {
    // Both an absent value and a name that matches no row end as Drop.
    return stored ? fromRawName(*stored).value_or(Drop) : Drop;
}

OpenAnimation OpenAnimation::current() {
    return resolve(Settings::openAnimation.stored());
}

QList<OpenAnimation> OpenAnimation::allCases() {
    QList<OpenAnimation> out;
    for (const StyleRow& r : kStyles) out << r.style;
    return out;
}

QString OpenAnimation::rawName() const {
    return QString::fromLatin1(row(m_style).raw);
}
QString OpenAnimation::title() const {
    return QString::fromUtf8(row(m_style).title);
}
QString OpenAnimation::symbol() const {
    return QString::fromLatin1(row(m_style).symbol);
}
double OpenAnimation::openDelay() const {
    return row(m_style).openDelay;
}

std::optional<SpringCurve> OpenAnimation::spring() const {
    const StyleRow& r = row(m_style);
    // Mass 0 marks a row without spring constants; returning here keeps the zeros out of
    // SpringCurve and sends easingCurve() and durationMs() to their fallbacks.
    if (r.mass == 0) return std::nullopt;
    return SpringCurve(r.mass, r.stiffness, r.damping);
}

bool OpenAnimation::reshapesOutline() const {
    // The same five styles get a size from startSize(), so a style added to one switch belongs in
    // the other too.
    switch (m_style) {
        case Drop:
        case Unfold:
        case Stretch:
        case Jelly:
        case Bubble:
            return true;
        default:
            return false;
    }
}

QEasingCurve OpenAnimation::easingCurve() const {
    if (const auto s = spring()) return s->easingCurve();
    return TimingCurves::easeOut();
}

int OpenAnimation::durationMs() const {
    if (const auto s = spring()) return s->durationMs();
    return kMistMs;
}

std::optional<QSizeF> OpenAnimation::startSize(const QSizeF& expanded, const QSizeF& effect,
                                               double topBase) const {
    switch (m_style) {
        case Drop:
            return effect;
        case Unfold:
            // With an expanded size of 600 x 200 and a topBase of 32, this starts at 600 x 40:
            // full width, opening downwards.
            return QSizeF(expanded.width(), topBase + 8);
        case Stretch:
            return QSizeF(effect.width(), expanded.height());
        case Jelly:
            // Starts wider and flatter than the open notch: 600 x 200 gives 648 x 140.
            return QSizeF(expanded.width() * 1.08, expanded.height() * 0.7);
        case Bubble:
            // A square that depends on topBase alone: 32 gives 108 x 108.
            return QSizeF(topBase + 76, topBase + 76);
        default:
            return std::nullopt;
    }
}
