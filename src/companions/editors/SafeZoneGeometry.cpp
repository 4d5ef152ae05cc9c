/*
 * Computes the frame, its guides and its text form with functions that keep no state: each takes
 * its input by value or const reference and returns a new result. One table ties a format to its
 * stored name and its ratio, and the sizing functions take the ratio from there. In the y-up
 * rectangles y() is the bottom edge and y() + height() the top, the reverse of what QRectF's own
 * top() and bottom() say; canvasRect() and the desktop conversions change between the two
 * directions.
 */
#include "companions/editors/SafeZoneGeometry.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace SafeZoneGeometry {

namespace {

struct Entry {
    Format format;
    const char* raw;
    double ratio;
};

constexpr Entry kFormats[] = {
    {Format::Vertical, "vertical", 9.0 / 16.0},
    {Format::Wide, "wide", 16.0 / 9.0},
    {Format::Portrait, "portrait", 4.0 / 5.0},
    {Format::Square, "square", 1.0},
};

// Each Format needs its row in kFormats, because the search result is dereferenced without a test
// for the end.
const Entry& entry(Format format) {
    return *std::find_if(std::begin(kFormats), std::end(kFormats),
                         [&](const Entry& e) { return e.format == format; });
}

QString number(double value) {
    // The shortest text that reads back as the same double, so a stored frame returns from
    // parseFrame() unchanged.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

QString rawName(Format format) {
    return QString::fromLatin1(entry(format).raw);
}

std::optional<Format> formatNamed(const QString& raw) {
    for (const Entry& e : kFormats)
        if (raw == QLatin1String(e.raw)) return e.format;
    return std::nullopt;
}

double ratio(Format format) {
    return entry(format).ratio;
}

QRectF defaultFrame(const QRectF& visibleFrame, Format format) {
    const double r = ratio(format);
    // The smaller of the two limits wins. In a visible area of 1000 by 1000, Wide is held by the
    // width and becomes 800 by 450, while Vertical is held by the height and becomes 337.5 by 600.
    const double width = std::min(0.8 * visibleFrame.width(), 0.6 * visibleFrame.height() * r);
    const double height = width / r;
    const QPointF centre = visibleFrame.center();
    return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

QRectF fitted(const QRectF& frame, Format format) {
    if (frame.width() <= 0) return frame;
    // The height leads and the width follows: 1600 by 900 turned square becomes 900 by 900, its
    // left edge 350 further right.
    const double width = frame.height() * ratio(format);
    return {frame.center().x() - width / 2, frame.y(), width, frame.height()};
}

QRectF moved(const QRectF& start, double dx, double dy) {
    return start.translated(dx, -dy);
}

QRectF resized(const QRectF& start, double dx, Format format) {
    // The minimum is applied before the height is derived, so the ratio holds there too. A Wide
    // frame of 160 by 90 at y 100, dragged by -200, becomes 80 by 45 at y 145, and its top stays
    // at 190.
    const double width = std::max(start.width() + dx, 80.0);
    const double height = width / ratio(format);
    // The top edge stays where it was; y grows upward.
    return {start.x(), start.y() + start.height() - height, width, height};
}

QRectF canvasRect(const QRectF& frame, const QRectF& canvasFrame, double canvasHeight) {
    // The frame's top edge, measured from the canvas bottom, is taken from the canvas height: y
    // 200 and height 300 in a canvas 1000 high that starts at 0 give 500.
    return {frame.x() - canvasFrame.x(),
            canvasHeight - (frame.y() + frame.height() - canvasFrame.y()), frame.width(),
            frame.height()};
}

QList<Guide> guides(Format format, const QRectF& r) {
    const double w = r.width();
    const double h = r.height();
    // The fraction comes off each side, so 0.05 leaves 90 % of the width and height, and 0.1
    // leaves 80 %.
    auto inset = [&](double fraction) {
        return r.adjusted(fraction * w, fraction * h, -fraction * w, -fraction * h);
    };
    switch (format) {
        // The side band runs from 0.38 to 0.8 of the height and ends where the bottom band begins,
        // so the two translucent areas do not overlap.
        case Format::Vertical:
            // Where the apps of vertical video put their own buttons and captions.
            return {
                {Guide::Kind::Band, {r.x(), r.y(), w, 0.08 * h}, {}},
                {Guide::Kind::Band,
                 {r.x(), r.y() + 0.8 * h, w, 0.2 * h},
                 QStringLiteral("Strefa interfejsu aplikacji")},
                {Guide::Kind::Band, {r.x() + 0.86 * w, r.y() + 0.38 * h, 0.14 * w, 0.42 * h}, {}}};
        case Format::Wide:
            return {{Guide::Kind::Dashed, inset(0.05), QStringLiteral("Akcja 90%")},
                    {Guide::Kind::Dashed, inset(0.1), QString::fromUtf8("Tytuły 80%")}};
        case Format::Portrait:
        case Format::Square:
            break;
    }
    return {{Guide::Kind::Dashed, inset(0.05), QStringLiteral("Bezpieczny margines")}};
}

QRectF fromDesktop(const QRectF& rect, double primaryBottom) {
    return {rect.x(), primaryBottom - rect.y() - rect.height(), rect.width(), rect.height()};
}

QRectF toDesktop(const QRectF& rect, double primaryBottom) {
    // The flip is its own inverse.
    return fromDesktop(rect, primaryBottom);
}

QString frameString(const QRectF& frame) {
    return QStringLiteral("{{%1, %2}, {%3, %4}}")
        .arg(number(frame.x()), number(frame.y()), number(frame.width()), number(frame.height()));
}

QRectF parseFrame(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*\{\s*\{\s*([^,{}\s]+)\s*,\s*([^,{}\s]+)\s*\}\s*,\s*)"
                       R"(\{\s*([^,{}\s]+)\s*,\s*([^,{}\s]+)\s*\}\s*\}\s*$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return {};
    double values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = match.captured(i + 1).toDouble(&ok);
        if (!ok || !std::isfinite(values[i])) return {};
    }
    return {values[0], values[1], values[2], values[3]};
}

}  // namespace SafeZoneGeometry
