#include "assistant/LanguageDisplayName.h"

#include <unicode/uloc.h>

#include <QLocale>

namespace {

QString upperFirst(QString text) {
    if (!text.isEmpty()) text.replace(0, 1, text.left(1).toUpper());
    return text;
}

}  // namespace

QString languageDisplayName(const QString& code) {
    const QByteArray id = QString(code).replace('-', '_').toUtf8();
    // The C locale has no names of languages: English stands in for it.
    const QLocale locale;
    const QByteArray display =
        (locale.language() == QLocale::C ? QString("en_US") : locale.name()).toUtf8();
    UChar name[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        uloc_getDisplayName(id.constData(), display.constData(), name, 128, &status);
    // ICU answers an unknown code with the code itself and a warning.
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || length <= 0)
        return upperFirst(code);
    return upperFirst(QString::fromUtf16(reinterpret_cast<const char16_t*>(name), length));
}
