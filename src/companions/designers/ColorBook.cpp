/*
 * Keeps one shared set of colours as hex texts and turns them into numbers only when asked. A
 * picked colour passes from pick() through hexString() to add(), which updates the selection, the
 * active well and the history, stores the history and emits changed(). That one signal stands for
 * all of the book's state. The static conversions touch none of it; color(), formats() and
 * luminance() all start from readHex(), so they agree on what a text means.
 */
#include "companions/designers/ColorBook.h"

#include <QMimeData>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Settings.h"
#include "platform/Pasteboard.h"
#include "platform/Platform.h"
#include "platform/ScreenCapture.h"
#include "platform/ServiceRegistry.h"

namespace {

// Half away from zero, as the formats round.
int roundHalfAway(double value) {
    return int(std::round(value));
}

// Gives -1 for a character that is no hex digit, which readHex() takes as a reason to return
// black.
int hexDigit(QChar ch) {
    if (ch >= u'0' && ch <= u'9') return ch.unicode() - u'0';
    if (ch >= u'a' && ch <= u'f') return ch.unicode() - u'a' + 10;
    if (ch >= u'A' && ch <= u'F') return ch.unicode() - u'A' + 10;
    return -1;
}

// Undoes the sRGB curve for one channel from 0 to 255. Channel 10 (0.0392) still falls on the
// straight part, 11 (0.0431) on the power curve.
double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

ColorBook& ColorBook::shared() {
    return ServiceRegistry::get<ColorBook>();
}

// With an empty history both the selection and the background start as kDefaultColor.
ColorBook::ColorBook() : m_history(Settings::designersColors.value()) {
    m_selected = m_history.value(0, kDefaultColor);
    m_background = m_selected;
    // Colours changed in the settings file by another program.
    Settings::designersColors.onChange(this, [this] {
        const QStringList stored = Settings::designersColors.value();
        // add() changes m_history before it stores it, so its own save compares equal here and
        // does not emit a second time.
        if (stored == m_history) return;  // our own save
        // Only the history follows the file; the selection and both wells stay as they are.
        m_history = stored;
        emit changed();
    });
}

void ColorBook::setActiveWell(int well) {
    if (m_activeWell == well) return;
    m_activeWell = well;
    emit changed();
}

void ColorBook::pick() {
    Platform::get<ScreenCapture>().pickColor(this, [this](std::optional<QColor> picked) {
        // No pick and an invalid colour both end here, with the book and the clipboard untouched.
        const auto hex = picked ? hexString(*picked) : std::nullopt;
        if (!hex) return;
        add(*hex);
        auto item = std::make_unique<QMimeData>();
        item->setText(*hex);
        Platform::get<Pasteboard>().write(std::move(item));
    });
}

void ColorBook::add(const QString& hex) {
    m_selected = hex;
    (m_activeWell == 0 ? m_text : m_background) = hex;
    // Removing first moves a known colour to the front instead of listing it twice. Texts are
    // compared exactly, so "#0a84ff" and "#0A84FF" are two entries.
    m_history.removeAll(hex);
    m_history.prepend(hex);
    while (m_history.size() > kHistoryLimit) m_history.removeLast();
    Settings::designersColors.set(m_history);
    emit changed();
}

void ColorBook::swap() {
    std::swap(m_text, m_background);
    emit changed();
}

ColorBook::Rgb ColorBook::readHex(const QString& hex) {
    // The first character goes whatever it is, a pair of surrogates too.
    QStringView rest(hex);
    // A text without "#" loses its first digit: "FF0000" is read as F0000, which gives red 15.
    rest = rest.mid(!rest.isEmpty() && rest.front().isHighSurrogate() ? 2 : 1);
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == u'+' || rest.front() == u'-')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    if (rest.isEmpty()) return {};
    quint64 magnitude = 0;
    for (QChar ch : rest) {
        const int digit = hexDigit(ch);
        // Tested before multiplying: above this bound, times 16 would overflow 64 bits.
        if (digit < 0 || magnitude > (std::numeric_limits<quint64>::max() >> 4)) return {};
        magnitude = magnitude * 16 + quint64(digit);
    }
    // A signed 64-bit number: the value must fit it.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return {};
    // Two's complement, so "#-1" has all bits set and reads as white.
    const quint64 bits = negative ? ~magnitude + 1 : magnitude;
    // Short forms are not widened: "#FFF" is the number 0x000FFF and gives 0, 15, 255.
    return {int((bits >> 16) & 0xFF), int((bits >> 8) & 0xFF), int(bits & 0xFF)};
}

QColor ColorBook::color(const QString& hex) {
    const Rgb rgb = readHex(hex);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

std::optional<QString> ColorBook::hexString(const QColor& color) {
    if (!color.isValid()) return std::nullopt;
    const QColor srgb = color.toRgb();
    auto channel = [](float value) { return std::clamp(roundHalfAway(value * 255.0), 0, 255); };
    return QString::asprintf("#%02X%02X%02X", channel(srgb.redF()), channel(srgb.greenF()),
                             channel(srgb.blueF()));
}

ColorBook::Hsl ColorBook::hsl(double r, double g, double b) {
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double l0 = (max + min) / 2;
    Hsl result;
    result.lightness = roundHalfAway(l0 * 100);
    // A grey keeps hue and saturation 0; going on would divide by d = 0.
    if (max == min) return result;
    const double d = max - min;
    // #0A84FF has max 1 and min 0.039, so the lightness is 52, the saturation 0.961 / 0.961 = 100
    // % and, with blue the largest, the hue (-0.498 + 4) * 60 = 210.
    result.saturation = roundHalfAway((l0 > 0.5 ? d / (2 - max - min) : d / (max + min)) * 100);
    double h0 = 0;
    if (max == r)
        h0 = (g - b) / d + (g < b ? 6 : 0);
    else if (max == g)
        h0 = (b - r) / d + 2;
    else
        h0 = (r - g) / d + 4;
    // A hue of 359.7 rounds to 360, which the remainder turns back into 0.
    result.hue = roundHalfAway(h0 * 60) % 360;
    return result;
}

// HEX returns the text as given, while the others show what readHex() made of it.
// ColorsPanelModel::copy() finds a format by its label, so labels must stay distinct.
QList<ColorBook::Format> ColorBook::formats(const QString& hex) {
    const Rgb c = readHex(hex);
    const double r = c.red / 255.0, g = c.green / 255.0, b = c.blue / 255.0;
    const Hsl h = hsl(r, g, b);
    return {
        {"HEX", hex},
        {"RGB", QString("%1, %2, %3").arg(c.red).arg(c.green).arg(c.blue)},
        {"HSL", QString("%1°, %2%, %3%").arg(h.hue).arg(h.saturation).arg(h.lightness)},
        {"CSS", QString("rgb(%1 %2 %3)").arg(c.red).arg(c.green).arg(c.blue)},
        {"Kod", QString::asprintf("Color(red: %.3f, green: %.3f, blue: %.3f)", r, g, b)},
    };
}

double ColorBook::luminance(const QString& hex) {
    const Rgb c = readHex(hex);
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}
