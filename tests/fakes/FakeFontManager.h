#pragma once

#include <QHash>

#include "platform/FontManager.h"

// Installed faces that tests list by hand; none at first.
class FakeFontManager : public FontManager {
public:
    std::optional<Face> face(const QString& postScriptName) const override {
        const auto found = faces.constFind(postScriptName);
        if (found == faces.constEnd()) return {};
        return *found;
    }

    QHash<QString, Face> faces;
};
