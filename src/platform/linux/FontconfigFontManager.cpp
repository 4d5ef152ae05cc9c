/*
 * Looks up an installed font face by its PostScript name and gives its family and style.
 * Fontconfig lists the candidates, and the first whose name equals the request byte for byte is
 * taken; an empty name or no match gives nothing.
 */
#include "platform/linux/FontconfigFontManager.h"

#include <fontconfig/fontconfig.h>

#include <memory>

std::unique_ptr<FontManager> FontManager::createDefault() {
    return std::make_unique<FontconfigFontManager>();
}

std::optional<FontManager::Face> FontconfigFontManager::face(const QString& postScriptName) const {
    if (postScriptName.isEmpty() || !FcInit()) return {};
    const QByteArray name = postScriptName.toUtf8();
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                    FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_POSTSCRIPT_NAME,
                       reinterpret_cast<const FcChar8*>(name.constData()));
    // The listed patterns carry just the fields named here, so the PostScript name must be among
    // them for the exact comparison below.
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> fields(
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_POSTSCRIPT_NAME, nullptr), FcObjectSetDestroy);
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> found(
        FcFontList(nullptr, pattern.get(), fields.get()), FcFontSetDestroy);
    if (!found) return {};
    // Fontconfig matches names ignoring case and blanks; a face is named exactly.
    for (int i = 0; i < found->nfont; ++i) {
        FcChar8* exact = nullptr;
        FcChar8* family = nullptr;
        FcChar8* style = nullptr;
        if (FcPatternGetString(found->fonts[i], FC_POSTSCRIPT_NAME, 0, &exact) != FcResultMatch ||
            QByteArray(reinterpret_cast<const char*>(exact)) != name ||
            FcPatternGetString(found->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch)
            continue;
        // The style may be missing: the pointer then stays null and the face gets an empty style.
        FcPatternGetString(found->fonts[i], FC_STYLE, 0, &style);
        // The strings belong to the font set, so they are copied before it is freed on return.
        return Face{QString::fromUtf8(reinterpret_cast<const char*>(family)),
                    style ? QString::fromUtf8(reinterpret_cast<const char*>(style)) : QString()};
    }
    return {};
}
