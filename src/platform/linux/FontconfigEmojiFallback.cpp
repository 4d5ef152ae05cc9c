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

// The symbols drawn as text, which every face a text names after its own
// must have.
constexpr char32_t kTextSymbols[] = {
    0x2648, 0x2649, 0x264A, 0x264B, 0x264C, 0x264D, 0x264E, 0x264F, 0x2650, 0x2651, 0x2652,
    0x2653,                          // ♈..♓
    0x2600, 0x263E, 0x2606,          // ☀ ☾ ☆
    0x2190, 0x2191, 0x2192, 0x2193,  // ← ↑ → ↓
};

// The first face in one colour that fontconfig sorts for a sans-serif text
// with all the symbols.
QString textSymbolFace() {
    if (!FcInit()) return {};
    using CharSet = std::unique_ptr<FcCharSet, decltype(&FcCharSetDestroy)>;
    CharSet symbols(FcCharSetCreate(), FcCharSetDestroy);
    Pattern request(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")), FcPatternDestroy);
    if (!symbols || !request) return {};
    for (char32_t symbol : kTextSymbols) FcCharSetAddChar(symbols.get(), symbol);
    FcPatternAddCharSet(request.get(), FC_CHARSET, symbols.get());
    FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> sorted(
        FcFontSort(nullptr, request.get(), FcFalse, nullptr, &result), FcFontSetDestroy);
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        FcPattern* face = sorted->fonts[i];
        FcBool colour = FcFalse;
        FcCharSet* has = nullptr;
        FcChar8* family = nullptr;
        FcPatternGetBool(face, FC_COLOR, 0, &colour);
        if (colour || FcPatternGetCharSet(face, FC_CHARSET, 0, &has) != FcResultMatch ||
            !FcCharSetIsSubset(symbols.get(), has) ||
            FcPatternGetString(face, FC_FAMILY, 0, &family) != FcResultMatch)
            continue;
        return QString::fromUtf8(reinterpret_cast<const char*>(family));
    }
    return {};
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

QString EmojiFallback::textSymbolFamily() {
    static const QString family = textSymbolFace();
    return family;
}

QString EmojiFallback::install() {
    static const QString installed = ahead().valid() ? ahead().get() : installRule();
    return installed;
}
