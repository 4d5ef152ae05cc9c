#pragma once

#include <QString>
#include <memory>
#include <optional>

// The installed fonts, looked up by a face's PostScript name.
class FontManager {
public:
    struct Face {
        QString family;
        QString styleName;
        bool operator==(const Face&) const = default;
    };

    virtual ~FontManager() = default;
    static std::unique_ptr<FontManager> createDefault();

    // The installed face with exactly this PostScript name, if there is one.
    virtual std::optional<Face> face(const QString& postScriptName) const = 0;
};
