#include "support/TestFonts.h"

#include <fontconfig/fontconfig.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <memory>

namespace TestFonts {

namespace {

struct Face {
    const char* family;
    const char* package;
};

const Face kTextFaces[] = {
    {"Noto Sans", "fonts-noto-core"},
    {"Cantarell", "fonts-cantarell"},
    {"DejaVu Sans", "fonts-dejavu-core"},
};

// What the views name besides the text face. DejaVu Sans stays beside the
// others: it is on nearly every machine, and tests name it.
const Face kOtherFaces[] = {
    {"DejaVu Sans", "fonts-dejavu-core"},
    // The themes' serif and monospace.
    {"DejaVu Serif", "fonts-dejavu-core"},
    {"DejaVu Sans Mono", "fonts-dejavu-core"},
    {"Noto Color Emoji", "fonts-noto-color-emoji"},
    // The language menu's Japanese, Korean and Chinese names.
    {"WenQuanYi Micro Hei", "fonts-wqy-microhei"},
    {"Material Icons", "fonts-material-design-icons-iconfont"},
    {"Material Design Icons", "fonts-materialdesignicons-webfont"},
    // The rounded theme.
    {"Comfortaa", "fonts-comfortaa"},
    {"Quicksand", "fonts-quicksand"},
    // The calendar pages' day numbers.
    {"Old Standard TT", "fonts-oldstandard"},
    {"Roboto Slab", "fonts-roboto-slab"},
    {"Courier Prime", "fonts-courier-prime"},
    {"Liberation Serif", "fonts-liberation2"},
    {"Humor Sans", "fonts-humor-sans"},
    {"Dancing Script", "fonts-dancingscript"},
    {"Comic Neue", "fonts-comic-neue"},
    {"GFS Didot", "fonts-gfs-didot"},
    {"Berenika", "fonts-klaudia-berenika"},
    {"Cardo", "fonts-cardo"},
};

// The packaged faces only: neither the user's own folders nor the user's
// or the machine's configuration decide which copies are read.
constexpr const char* kPackagedFaces = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
</fontconfig>
)";

using Config = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;

// The files of `family` in the packaged faces.
QStringList filesOf(FcConfig* packaged, const char* family) {
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr), FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> fields(
        FcObjectSetBuild(FC_FILE, nullptr), FcObjectSetDestroy);
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> found(
        FcFontList(packaged, pattern.get(), fields.get()), FcFontSetDestroy);
    QStringList files;
    for (int i = 0; found && i < found->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files << QString::fromUtf8(reinterpret_cast<const char*>(file));
    }
    files.sort();
    return files;
}

// The files `package` installed, from dpkg's own list of them; none where
// dpkg keeps no list (a machine that is not Debian's).
QSet<QString> filesOfPackage(const char* package) {
    QFile list(QString("/var/lib/dpkg/info/%1.list").arg(QLatin1String(package)));
    QSet<QString> files;
    if (!list.open(QIODevice::ReadOnly)) return files;
    while (!list.atEnd()) files.insert(QString::fromUtf8(list.readLine()).trimmed());
    return files;
}

// The files of `face` its own package installed: another package's extra
// weights or widths of the same family (Debian's fonts-noto-extra beside
// fonts-noto-core) would change which face a weight draws with.
QStringList filesOfFace(FcConfig* packaged, const Face& face) {
    QStringList found = filesOf(packaged, face.family);
    const QSet<QString> own = filesOfPackage(face.package);
    if (own.isEmpty()) return found;
    found.removeIf([&own](const QString& file) { return !own.contains(file); });
    return found;
}

QString escaped(QString text) {
    return text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
}

// Only `files` are read. A request naming no generic family ends in
// sans-serif, as in fontconfig's own configuration, and each generic family
// is one face; the faces draw as on a desktop: smoothed, lightly hinted.
QByteArray configuration(const QStringList& files, const QString& textFace) {
    QSet<QString> folders;
    for (const QString& file : files) folders.insert(QFileInfo(file).path());
    QStringList sorted(folders.begin(), folders.end());
    sorted.sort();
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n");
    for (const QString& folder : sorted) xml += "  <dir>" + escaped(folder) + "</dir>\n";
    xml += QStringLiteral(
        "  <cachedir>/var/cache/fontconfig</cachedir>\n"
        "  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n"
        "  <selectfont>\n    <acceptfont>\n");
    for (const QString& file : files) xml += "      <glob>" + escaped(file) + "</glob>\n";
    xml += QStringLiteral(
        "    </acceptfont>\n    <rejectfont><glob>/*</glob></rejectfont>\n"
        "  </selectfont>\n");
    xml += QStringLiteral(
        "  <match target=\"pattern\">\n"
        "    <test qual=\"all\" name=\"family\" "
        "compare=\"not_eq\"><string>sans-serif</string></test>\n"
        "    <test qual=\"all\" name=\"family\" compare=\"not_eq\"><string>serif</string></test>\n"
        "    <test qual=\"all\" name=\"family\" "
        "compare=\"not_eq\"><string>monospace</string></test>\n"
        "    <edit name=\"family\" mode=\"append_last\"><string>sans-serif</string></edit>\n"
        "  </match>\n");
    const std::pair<const char*, QString> generics[] = {{"sans-serif", textFace},
                                                        {"serif", "DejaVu Serif"},
                                                        {"monospace", "DejaVu Sans Mono"},
                                                        {"emoji", "Noto Color Emoji"}};
    for (const auto& [generic, face] : generics)
        xml += QStringLiteral(
                   "  <alias binding=\"same\"><family>%1</family>"
                   "<prefer><family>%2</family></prefer></alias>\n")
                   .arg(QLatin1String(generic), escaped(face));
    xml += QStringLiteral(
        "  <match target=\"font\">\n"
        "    <edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit>\n"
        "    <edit name=\"hinting\" mode=\"assign\"><bool>true</bool></edit>\n"
        "    <edit name=\"hintstyle\" mode=\"assign\"><const>hintslight</const></edit>\n"
        "    <edit name=\"rgba\" mode=\"assign\"><const>none</const></edit>\n"
        "  </match>\n</fontconfig>\n");
    return xml.toUtf8();
}

}  // namespace

QStringList textFaces() {
    QStringList faces;
    for (const Face& face : kTextFaces) faces << QString::fromLatin1(face.family);
    return faces;
}

QString chosenTextFace() {
    return qEnvironmentVariable("BRIMLET_TEST_FACE", "DejaVu Sans");
}

QString write(const QString& textFace, const QString& folder) {
    Config packaged(FcConfigCreate(), FcConfigDestroy);
    if (!packaged ||
        !FcConfigParseAndLoadFromMemory(packaged.get(),
                                        reinterpret_cast<const FcChar8*>(kPackagedFaces), FcTrue) ||
        !FcConfigBuildFonts(packaged.get()))
        return "fontconfig does not read the installed faces";
    QStringList files;
    QList<Face> faces(std::begin(kOtherFaces), std::end(kOtherFaces));
    for (const Face& face : kTextFaces)
        if (textFace == QLatin1String(face.family)) faces.prepend(face);
    if (faces.size() == int(std::size(kOtherFaces)))
        return "no text face named " + textFace + " (the tests know " + textFaces().join(", ") +
               ")";
    for (const Face& face : faces) {
        const QStringList found = filesOfFace(packaged.get(), face);
        if (found.isEmpty())
            return QString("the face %1 is not installed (Debian's %2)")
                .arg(QLatin1String(face.family), QLatin1String(face.package));
        for (const QString& file : found)
            if (!files.contains(file)) files << file;
    }
    QFile config(configurationIn(folder));
    if (!config.open(QIODevice::WriteOnly) || config.write(configuration(files, textFace)) < 0 ||
        !config.flush())
        return "the tests' font configuration cannot be written in " + folder;
    return {};
}

QString configurationIn(const QString& folder) {
    return QDir(folder).filePath("fonts.conf");
}

QString use(const QString& textFace, const QString& folder) {
    if (const QString why = write(textFace, folder); !why.isEmpty()) return why;
    setenv("FONTCONFIG_FILE", QFile::encodeName(configurationIn(folder)).constData(), 1);
    // Nothing of the machine's configuration folder is read either.
    setenv("FONTCONFIG_PATH", QFile::encodeName(folder).constData(), 1);
    return {};
}

}  // namespace TestFonts
