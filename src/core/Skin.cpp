/*
 * Keeps the stored name and colours of each skin in one constant table, indexed by the enum value.
 * Reading the current skin turns the stored name into a Kind by searching the list of cases;
 * setting it writes the name back. Enum, table rows and list therefore have to agree.
 */
#include "core/Skin.h"

#include <array>

#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

struct Palette {
    // This is what the settings hold: after a rename, a choice stored earlier matches nothing and
    // current() gives mint.
    const char* raw;
    std::array<double, 3> accent;
    std::array<double, 3> second;
    std::array<double, 3> panel;
};

// Indexed by Skin::Kind; sRGB fractions.
constexpr std::array<Palette, 6> kPalettes{{
    {"mint", {0.26, 0.88, 0.60}, {0.36, 0.72, 1.0}, {0, 0, 0}},
    {"ocean", {0.30, 0.72, 1.0}, {0.40, 0.94, 0.88}, {0.02, 0.09, 0.24}},
    {"sunset", {1.0, 0.56, 0.32}, {1.0, 0.38, 0.56}, {0.24, 0.06, 0.13}},
    {"lavender", {0.74, 0.62, 1.0}, {1.0, 0.62, 0.86}, {0.11, 0.06, 0.26}},
    {"gold", {1.0, 0.80, 0.36}, {1.0, 0.60, 0.30}, {0.17, 0.12, 0.02}},
    {"graphite", {0.92, 0.93, 0.95}, {0.62, 0.66, 0.72}, {0.10, 0.11, 0.12}},
}};

// The index is unchecked, so `skin` must be one of the enumerators.
const Palette& palette(Skin::Kind skin) {
    return kPalettes[static_cast<size_t>(skin)];
}

QColor rgb(const std::array<double, 3>& c) {
    return QColor::fromRgbF(c[0], c[1], c[2]);
}

}  // namespace

// fromRawValue searches this list, so a kind left out of it could be stored but not read back.
const QList<Skin::Kind>& Skin::allCases() {
    static const QList<Kind> all{Kind::Mint,     Kind::Ocean, Kind::Sunset,
                                 Kind::Lavender, Kind::Gold,  Kind::Graphite};
    return all;
}

QString Skin::rawValue(Kind skin) {
    return QString::fromLatin1(palette(skin).raw);
}

std::optional<Skin::Kind> Skin::fromRawValue(const QString& raw) {
    for (Kind skin : allCases())
        if (raw == QLatin1String(palette(skin).raw)) return skin;
    return std::nullopt;
}

QColor Skin::accentColor(Kind skin) {
    return rgb(palette(skin).accent);
}
QColor Skin::secondColor(Kind skin) {
    return rgb(palette(skin).second);
}
QColor Skin::panelColor(Kind skin) {
    return rgb(palette(skin).panel);
}

// Read from the setting each time, so that a skin another program wrote
// into the settings file is the one in force.
Skin::Kind Skin::current() {
    return fromRawValue(Settings::skin.value()).value_or(Kind::Mint);
}

void Skin::setCurrent(Kind skin) {
    Settings::skin.set(rawValue(skin));
}
