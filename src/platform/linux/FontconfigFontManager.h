#pragma once

#include "platform/FontManager.h"

// Faces found through fontconfig, which indexes each installed face's
// PostScript name.
class FontconfigFontManager : public FontManager {
public:
    std::optional<Face> face(const QString& postScriptName) const override;
};
