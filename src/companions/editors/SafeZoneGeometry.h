#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

// The geometry of the safe-zone frame. Frames are in screen points with y
// growing upward from the bottom of the primary screen, as they are stored;
// the canvas that draws them counts y downward from its top.
namespace SafeZoneGeometry {

enum class Format { Vertical, Wide, Portrait, Square };

// "vertical", "wide", "portrait", "square".
QString rawName(Format format);
std::optional<Format> formatNamed(const QString& raw);
// Width over height.
double ratio(Format format);

// As wide as 80 % of the visible area allows and no higher than 60 % of it,
// centred in it.
QRectF defaultFrame(const QRectF& visibleFrame, Format format);
// The same centre and height at the format's ratio; an empty frame stays.
QRectF fitted(const QRectF& frame, Format format);
// Moved by a drag of (dx, dy) in canvas points (dy grows downward).
QRectF moved(const QRectF& start, double dx, double dy);
// Widened by dx from its top-left corner, at least 80 wide, keeping the ratio.
QRectF resized(const QRectF& start, double dx, Format format);
// `frame` in a canvas of height `canvasHeight` that covers `canvasFrame`.
QRectF canvasRect(const QRectF& frame, const QRectF& canvasFrame, double canvasHeight);

// One guide inside the frame R, in the canvas.
struct Guide {
    enum class Kind { Band, Dashed };  // a translucent area or a dashed outline
    Kind kind;
    QRectF rect;
    QString label;  // empty for none
};
// The format's guides in a frame `r` of the canvas, bottom to top.
QList<Guide> guides(Format format, const QRectF& r);

// Between y-down desktop coordinates and the y-up ones above; `primaryBottom`
// is the y-down bottom edge of the primary screen.
QRectF fromDesktop(const QRectF& rect, double primaryBottom);
QRectF toDesktop(const QRectF& rect, double primaryBottom);

// "{{x, y}, {w, h}}" with the shortest text of each number.
QString frameString(const QRectF& frame);
// The empty rectangle when the text is no such string.
QRectF parseFrame(const QString& text);

}  // namespace SafeZoneGeometry
