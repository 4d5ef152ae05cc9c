#pragma once

#include <QString>
#include <optional>

// The name of the language of `code` ("de", "zh-Hans") in the application's
// locale, its first letter upper-cased; the code itself, so upper-cased, when
// the locale has no name for it.
QString languageDisplayName(const QString& code);

// The name of the country of `code` ("GB") in the application's locale
// ("Wielka Brytania" in Polish); none when the locale has no name for it.
std::optional<QString> territoryDisplayName(const QString& code);
