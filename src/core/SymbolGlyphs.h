#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// System symbol names are ids throughout the application; each is drawn as a
// glyph of the packaged icon font.
namespace SymbolGlyphs {

// The glyph of a symbol name, or none when the table lacks the name.
std::optional<QString> glyph(const QString& name);
QStringList names();
// The icon font; the stand-in font draws the few symbols it lacks.
QString fontFamily();
QString standInFontFamily();
bool fromStandIn(const QString& name);

}  // namespace SymbolGlyphs
