#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The paper looks of the calendar's day page, stored by raw name under
// "calendar.skin".
class CalendarSkin {
public:
    enum class Kind {
        classic,
        vintage,
        kraft,
        newspaper,
        notebook,
        graph,
        blueprint,
        night,
        rose,
        parchment
    };

    // In picker order.
    static const QList<Kind>& allCases();
    static QString rawValue(Kind skin);
    // The skin whose raw name equals `text` exactly.
    static std::optional<Kind> fromRawValue(const QString& text);
    // As every reader of the setting sees it: classic for a name of no skin.
    static Kind fromStored(const QString& text);

    static QString displayName(Kind skin);
    static QColor paperColor(Kind skin);
    static QColor inkColor(Kind skin);
    static QColor accentColor(Kind skin);
    // Tints the paper's age stains and specks.
    static QColor stainColor(Kind skin);
    // How aged the paper looks, 0 to 1.
    static double wear(Kind skin);
    static bool isDark(Kind skin);
    // PostScript names of the skin's faces, the preferred one first: the
    // skin's own faces, then the closest ones Debian packages.
    static QStringList fontFaces(Kind skin);
    // The first installed face of the skin at `pixelSize`, else the bold
    // system font.
    static QFont font(Kind skin, int pixelSize);
    // How far the big day number moves down, in points.
    static double dayNumberOffset(Kind skin);
};
