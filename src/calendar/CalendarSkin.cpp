/*
 * Turns a skin into its names, colours, wear and font, nearly all of it read from one constant
 * table. The getters go through row(), which picks a row by the enum's number, so the table, the
 * enum in the header and allCases() have to change together. Text from the settings comes in
 * through fromStored(), which relies on fromRawValue(), so the raw names in the table fix the
 * spelling of the stored values. Only font() reaches outside the table: it asks the FontManager
 * which faces exist.
 */
#include "calendar/CalendarSkin.h"

#include "platform/FontManager.h"
#include "platform/Platform.h"

namespace {

using Kind = CalendarSkin::Kind;

// The rows below fill these fields by position, so a field added in the middle shifts the ones
// after it. The raw name is read as Latin-1 and the display name as UTF-8, so Polish letters
// belong only in the latter.
struct Row {
    const char* raw;
    const char* name;
    QRgb paper;
    QRgb ink;
    QRgb accent;
    QRgb stain;
    double wear;
    bool dark;
    QStringList faces;
    // Kraft's 8 lowers the number, graph's -6 raises it.
    double dayNumberOffset;
};

// The rows stand in the order of Kind and the cast is used as the index unchecked: Kind::kraft is
// 2 and gets rows[2]. A new Kind needs its row at the same position, or the skins after it take a
// neighbour's look.
const Row& row(Kind skin) {
    static const Row rows[] = {
        {"classic",
         "Klasyczna kartka",
         qRgb(255, 253, 247),
         qRgb(33, 31, 31),
         qRgb(194, 18, 26),
         qRgb(0, 0, 0),
         0.16,
         false,
         {"BodoniSvtyTwoITCTT-Bold", "OldStandardTT-Bold"},
         0},
        {"vintage",
         "Stara kartka",
         qRgb(240, 223, 184),
         qRgb(74, 52, 32),
         qRgb(156, 43, 30),
         qRgb(138, 90, 30),
         0.5,
         false,
         {"BodoniSvtyTwoITCTT-Bold", "OldStandardTT-Bold"},
         0},
        {"kraft",
         "Papier pakowy",
         qRgb(197, 154, 106),
         qRgb(46, 27, 13),
         qRgb(246, 238, 223),
         qRgb(94, 58, 23),
         0.3,
         false,
         {"Rockwell-Bold", "AmericanTypewriter-Bold", "RobotoSlab-Bold", "Courier-Prime"},
         8},
        {"newspaper",
         "Gazeta",
         qRgb(218, 215, 207),
         qRgb(33, 31, 31),
         qRgb(21, 20, 20),
         qRgb(0, 0, 0),
         0.16,
         false,
         {"TimesNewRomanPS-BoldMT", "LiberationSerif-Bold"},
         0},
        {"notebook",
         "Zeszyt w linie",
         qRgb(251, 250, 243),
         qRgb(35, 53, 110),
         qRgb(27, 63, 168),
         qRgb(0, 0, 0),
         0.16,
         false,
         {"BradleyHandITCTT-Bold", "Noteworthy-Bold", "HumorSans"},
         0},
        {"graph",
         "Zeszyt w kratkę",
         qRgb(244, 248, 244),
         qRgb(35, 53, 110),
         qRgb(200, 35, 44),
         qRgb(0, 0, 0),
         0.16,
         false,
         {"ChalkboardSE-Bold", "ComicNeue-Bold"},
         -6},
        {"blueprint",
         "Rysunek techniczny",
         qRgb(31, 78, 140),
         qRgb(234, 243, 255),
         qRgb(255, 255, 255),
         qRgb(0, 0, 0),
         0.16,
         true,
         {"Menlo-Bold", "DejaVuSansMono-Bold"},
         0},
        {"night",
         "Czarna ze złotem",
         qRgb(29, 28, 32),
         qRgb(228, 220, 200),
         qRgb(217, 178, 92),
         qRgb(0, 0, 0),
         0.16,
         true,
         {"Didot-Bold", "GFSDidot-Bold"},
         0},
        {"rose",
         "Różana",
         qRgb(249, 217, 220),
         qRgb(91, 36, 51),
         qRgb(184, 31, 75),
         qRgb(168, 90, 102),
         0.22,
         false,
         {"SnellRoundhand-Black", "Didot-Bold", "DancingScript-Bold", "GFSDidot-Bold"},
         0},
        {"parchment",
         "Pergamin",
         qRgb(226, 196, 140),
         qRgb(59, 36, 17),
         qRgb(110, 24, 18),
         qRgb(74, 36, 8),
         0.75,
         false,
         {"Luminari-Regular", "Herculanum", "Baskerville-Bold", "Berenika-Bold", "Cardo-Bold"},
         0},
    };
    return rows[int(skin)];
}

}  // namespace

// fromRawValue() searches this list alone, so a skin left out here could not be read back from its
// stored name.
const QList<Kind>& CalendarSkin::allCases() {
    static const QList<Kind> all = {
        Kind::classic, Kind::vintage,   Kind::kraft, Kind::newspaper, Kind::notebook,
        Kind::graph,   Kind::blueprint, Kind::night, Kind::rose,      Kind::parchment};
    return all;
}

QString CalendarSkin::rawValue(Kind skin) {
    return QString::fromLatin1(row(skin).raw);
}

// The comparison is case-sensitive: "kraft" gives Kind::kraft, while "Kraft" gives nothing, which
// fromStored() turns into classic.
std::optional<Kind> CalendarSkin::fromRawValue(const QString& text) {
    for (Kind skin : allCases())
        if (rawValue(skin) == text) return skin;
    return {};
}

Kind CalendarSkin::fromStored(const QString& text) {
    return fromRawValue(text).value_or(Kind::classic);
}

QString CalendarSkin::displayName(Kind skin) {
    return QString::fromUtf8(row(skin).name);
}

QColor CalendarSkin::paperColor(Kind skin) {
    return QColor(row(skin).paper);
}

QColor CalendarSkin::inkColor(Kind skin) {
    return QColor(row(skin).ink);
}

QColor CalendarSkin::accentColor(Kind skin) {
    return QColor(row(skin).accent);
}

QColor CalendarSkin::stainColor(Kind skin) {
    return QColor(row(skin).stain);
}

double CalendarSkin::wear(Kind skin) {
    return row(skin).wear;
}

bool CalendarSkin::isDark(Kind skin) {
    return row(skin).dark;
}

QStringList CalendarSkin::fontFaces(Kind skin) {
    return row(skin).faces;
}

QFont CalendarSkin::font(Kind skin, int pixelSize) {
    QFont font;
    const FontManager& fonts = Platform::get<FontManager>();
    for (const QString& name : fontFaces(skin)) {
        // Family and style name together pick the face, weight included, so bold is not set here.
        // For kraft without Rockwell-Bold but with AmericanTypewriter-Bold, the loop stops at the
        // second name.
        if (const std::optional<FontManager::Face> face = fonts.face(name)) {
            font.setFamily(face->family);
            font.setStyleName(face->styleName);
            font.setPixelSize(pixelSize);
            return font;
        }
    }
    // With no face found the font keeps the application's default family, and no style name
    // carries the weight, so bold is set explicitly.
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

double CalendarSkin::dayNumberOffset(Kind skin) {
    return row(skin).dayNumberOffset;
}
