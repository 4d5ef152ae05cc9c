#pragma once

#include <QString>
#include <QStringList>

// The faces the tests draw with, the same whatever the machine has: a
// fontconfig configuration of the tests' own lists only the packaged faces
// the views use (one text face, the colour emoji face, the icon fonts, the
// themes' and the calendar pages' faces), with the default sans-serif face
// the chosen text face. It must be in place before Qt starts; the processes
// a test starts inherit it.
namespace TestFonts {

// The text faces of the common desktops: KDE's, GNOME's and a bare
// machine's. The tests of whether views fit their texts run under each.
QStringList textFaces();

// The text face named by BRIMLET_TEST_FACE, else DejaVu Sans.
QString chosenTextFace();

// Writes the configuration with `textFace` as sans-serif into `folder`, as
// the file configurationIn(folder): "" once done, else why not (no such
// text face, or a face missing, with the package that brings it).
QString write(const QString& textFace, const QString& folder);
QString configurationIn(const QString& folder);

// Writes it and names it in FONTCONFIG_FILE; "" once done, else why not.
QString use(const QString& textFace, const QString& folder);

}  // namespace TestFonts
