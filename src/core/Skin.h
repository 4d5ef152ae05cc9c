#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// The user's colour skin: six palettes of an accent, a second and a deep
// panel colour, stored by raw name under "skin".
class Skin {
    Q_GADGET
public:
    enum class Kind { Mint, Ocean, Sunset, Lavender, Gold, Graphite };
    Q_ENUM(Kind)

    static const QList<Kind>& allCases();
    static QString rawValue(Kind skin);
    // Exact, case-sensitive match of the raw names.
    static std::optional<Kind> fromRawValue(const QString& raw);

    static QColor accentColor(Kind skin);
    static QColor secondColor(Kind skin);
    static QColor panelColor(Kind skin);

    // The skin in force: read from "skin" once (mint when absent or unknown),
    // then served from a cache that only setCurrent changes.
    static Kind current();
    static void setCurrent(Kind skin);
};
