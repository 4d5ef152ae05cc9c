/*
 * Turns CSS colour text into a QColor and judges whether a colour is vivid enough to use.
 * parseColorText() trims and lower-cases the text, then picks a reader by its first characters.
 * Both readers end in fromChannels(), which takes channels from 0 to 255.
 */
#include "companions/browser/sites/ColorText.h"

#include <QList>
#include <algorithm>

#include "companions/browser/sites/SiteText.h"

namespace {

bool isNumberCharacter(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u'.';
}

QColor fromChannels(double red, double green, double blue) {
    // Function texts can hold channels above 255. They are clamped, so 300 counts as full
    // strength.
    auto unit = [](double channel) { return std::clamp(channel / 255.0, 0.0, 1.0); };
    return QColor::fromRgbF(float(unit(red)), float(unit(green)), float(unit(blue)));
}

std::optional<QColor> fromRgbFunction(const QString& text) {
    QList<double> numbers;
    qsizetype start = -1;
    // The loop runs one step past the end so that a number touching the end of the text is still
    // collected. "rgba(1, 2, 3, .5)" yields four numbers, of which the first three are used.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool inNumber = i < text.size() && isNumberCharacter(text.at(i));
        if (inNumber && start < 0) start = i;
        if (inNumber || start < 0) continue;
        bool ok = false;
        const double value = QStringView(text).mid(start, i - start).toDouble(&ok);
        if (ok) numbers.append(value);
        start = -1;
    }
    if (numbers.size() < 3) return std::nullopt;
    return fromChannels(numbers[0], numbers[1], numbers[2]);
}

std::optional<QColor> fromHex(QString digits) {
    if (digits.size() == 3) {
        QString doubled;
        // Each short digit is doubled, as CSS defines it: "fa0" becomes "ffaa00".
        for (QChar c : digits) doubled += QString(2, c);
        digits = doubled;
    }
    if (digits.size() < 6) return std::nullopt;
    const QString six = digits.left(6);
    const bool hex = std::all_of(six.cbegin(), six.cend(), [](QChar c) {
        // Only lower-case letters pass, which relies on parseColorText() having lower-cased the
        // text.
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
    });
    if (!hex) return std::nullopt;
    const uint value = six.toUInt(nullptr, 16);
    return fromChannels((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
}

}  // namespace

std::optional<QColor> parseColorText(const QString& text) {
    const QString colour = SiteText::trimSpaces(text).toLower();
    if (colour.startsWith(u"rgb")) return fromRgbFunction(colour);
    if (colour.startsWith(u'#')) return fromHex(colour.mid(1));
    return std::nullopt;
}

bool isUsableThemeColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    // Both limits must be passed: grey fails on saturation, however bright, and a very dark red
    // fails on brightness.
    return rgb.hsvSaturationF() > 0.22f && rgb.valueF() > 0.18f;
}
