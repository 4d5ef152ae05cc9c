#pragma once

#include <QString>

// The first `count` characters of `text` as the user sees them: a letter with
// its accents or an emoji with its modifiers counts once and is never cut.
QString firstCharacters(const QString& text, int count);
