#include <fontconfig/fontconfig.h>

#include <future>
#include <memory>
#include <mutex>

#include "platform/EmojiFallback.h"

namespace {

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// The family of the face fontconfig gives for "emoji", if that face is in
// colour: without one, the text faces' own symbols are the best there is.
QString colourEmojiFamily() {
    Pattern request(FcNameParse(reinterpret_cast<const FcChar8*>("emoji")), FcPatternDestroy);
    if (!request) return {};
    FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());
    FcResult result = FcResultNoMatch;
    Pattern face(FcFontMatch(nullptr, request.get(), &result), FcPatternDestroy);
    FcBool colour = FcFalse;
    FcChar8* family = nullptr;
    if (!face || FcPatternGetBool(face.get(), FC_COLOR, 0, &colour) != FcResultMatch || !colour ||
        FcPatternGetString(face.get(), FC_FAMILY, 0, &family) != FcResultMatch)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(family));
}

QString installRule() {
    if (!FcInit()) return QString();
    const QString family = colourEmojiFamily();
    if (family.isEmpty()) return QString();
    // Right after the first family of every request, bound weakly: a
    // request for a face that is not installed still gets a text face
    // (the language's match outranks a weak family), and the emoji face
    // leads the sorted fallbacks that Qt reads.
    const QString escaped = family.toHtmlEscaped();
    const QByteArray rule =
        QStringLiteral(
            "<?xml version=\"1.0\"?>\n"
            "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
            "<fontconfig><match target=\"pattern\">"
            "<test qual=\"first\" name=\"family\" compare=\"not_eq\"><string>%1</string></test>"
            "<edit name=\"family\" mode=\"append\" binding=\"weak\"><string>%1</string></edit>"
            "</match></fontconfig>")
            .arg(escaped)
            .toUtf8();
    if (!FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                        reinterpret_cast<const FcChar8*>(rule.constData()), FcTrue))
        return QString();
    return family;
}

std::future<QString>& ahead() {
    static std::future<QString> installing;
    return installing;
}

}  // namespace

void EmojiFallback::installAhead() {
    static std::once_flag started;
    std::call_once(started, [] { ahead() = std::async(std::launch::async, installRule); });
}

QString EmojiFallback::install() {
    static const QString installed = ahead().valid() ? ahead().get() : installRule();
    return installed;
}
