#pragma once

#include <QString>

// The name of the language of `code` ("de", "zh-Hans") in the application's
// locale, its first letter upper-cased; the code itself, so upper-cased, when
// the locale has no name for it.
QString languageDisplayName(const QString& code);
