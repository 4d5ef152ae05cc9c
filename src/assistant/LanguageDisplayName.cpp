#include "assistant/LanguageDisplayName.h"

#include <unicode/uloc.h>

#include <QLocale>
#include <optional>

namespace {

QString upperFirst(QString text) {
    if (!text.isEmpty()) text.replace(0, 1, text.left(1).toUpper());
    return text;
}

using DisplayName = int32_t (*)(const char*, const char*, UChar*, int32_t, UErrorCode*);

// ICU's name of the locale `id` by `getName`, in the application's locale;
// none when ICU has none.
std::optional<QString> icuName(DisplayName getName, const QByteArray& id) {
    // The C locale has no names: English stands in for it.
    const QLocale locale;
    const QByteArray display =
        (locale.language() == QLocale::C ? QString("en_US") : locale.name()).toUtf8();
    UChar name[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = getName(id.constData(), display.constData(), name, 128, &status);
    // ICU answers an unknown code with the code itself and a warning.
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || length <= 0) return std::nullopt;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(name), length);
}

}  // namespace

QString languageDisplayName(const QString& code) {
    const auto name = icuName(uloc_getDisplayName, QString(code).replace('-', '_').toUtf8());
    return upperFirst(name.value_or(code));
}

std::optional<QString> territoryDisplayName(const QString& code) {
    if (code.isEmpty()) return std::nullopt;
    return icuName(uloc_getDisplayCountry, "_" + code.toUpper().toUtf8());
}
