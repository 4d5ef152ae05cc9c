/*
 * Draws a stylised picture of a drive from vector shapes and lays it over its own soft shadow.
 * render() creates the transparent image, has paint() draw the art in logical units, blurs the
 * art's alpha into a shadow and combines the two. paint() picks one drawing function by the
 * style's variant. These size their shapes mostly as fractions of the box, with fixed sizes for
 * thin lines and small lights, and share the helpers for colours, boxes, gradients and shapes.
 */
#include "drives/DriveArtPainter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Symbol.h"
#include "core/SystemColors.h"

namespace {

using Plain = DriveInfo::Style::Plain;

QColor rgb(double r, double g, double b, double a = 1) {
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

QColor grey(double v) {
    return rgb(v, v, v);
}

QColor white(double a) {
    return rgb(1, 1, 1, a);
}

// A box of `w` × `h` centred in `outer`, moved by (dx, dy).
QRectF centred(const QRectF& outer, double w, double h, double dx = 0, double dy = 0) {
    return QRectF(outer.center().x() - w / 2 + dx, outer.center().y() - h / 2 + dy, w, h);
}

QRectF inset(const QRectF& r, double d) {
    return r.adjusted(d, d, -d, -d);
}

// Colours as evenly spaced stops from `start` to `end`.
QBrush gradient(QPointF start, QPointF end, std::initializer_list<QColor> colours) {
    QLinearGradient g(start, end);
    // Three colours land at 0, 0.5 and 1. At least two are needed, since a single one would make
    // this divisor zero.
    const double last = double(colours.size() - 1);
    double i = 0;
    for (const QColor& c : colours) g.setColorAt(i++ / last, c);
    return g;
}

QBrush downward(const QRectF& r, std::initializer_list<QColor> colours) {
    return gradient(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()), colours);
}

QBrush diagonal(const QRectF& r, std::initializer_list<QColor> colours) {
    return gradient(r.topLeft(), r.bottomRight(), colours);
}

void roundedRect(QPainter& p, const QRectF& r, double radius, const QBrush& fill) {
    // Leaving early also keeps the clamp's upper bound positive. The radius stops at half the
    // shorter side: 30 asked of a 100 × 40 box becomes 20.
    if (r.width() <= 0 || r.height() <= 0) return;
    const double rr = std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(r, rr, rr);
    p.fillPath(path, fill);
}

void capsule(QPainter& p, const QRectF& r, const QBrush& fill) {
    roundedRect(p, r, std::min(r.width(), r.height()) / 2, fill);
}

void circle(QPainter& p, QPointF centre, double diameter, const QBrush& fill) {
    QPainterPath path;
    path.addEllipse(centre, diameter / 2, diameter / 2);
    p.fillPath(path, fill);
}

// The stroke straddles the outline: a diameter of 10 with a width of 2 covers radii 4 to 6.
void ring(QPainter& p, QPointF centre, double diameter, const QColor& colour, double width) {
    QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    QPainterPath path;
    path.addEllipse(centre, diameter / 2, diameter / 2);
    p.strokePath(path, pen);
}

void pendrive(QPainter& p, const QRectF& box, DriveInfo::Brand brand) {
    const double W = box.width(), H = box.height();
    struct Colours {
        QColor top, bottom;
    };
    const Colours colours = [&]() -> Colours {
        switch (brand) {
            case DriveInfo::Brand::sandisk:
                return {rgb(0.86, 0.12, 0.16), rgb(0.55, 0.04, 0.08)};
            case DriveInfo::Brand::kingston:
                return {grey(0.25), grey(0.08)};
            case DriveInfo::Brand::samsung:
                return {rgb(0.20, 0.36, 0.75), rgb(0.10, 0.18, 0.45)};
            // Leaves the switch for the slate pair below, which gives the lambda a result for
            // every value.
            case DriveInfo::Brand::generic:
                break;
        }
        return {rgb(0.25, 0.30, 0.40), rgb(0.12, 0.14, 0.20)};
    }();
    // Body and plug side by side, the pair centred.
    const double left = box.center().x() - (0.7 * W + 0.22 * W) / 2;
    // In a box 100 wide from 0 the pair takes 92: the body runs from 4 to 74 and the plug from 74
    // to 96.
    const QRectF body(left, box.center().y() - 0.25 * H, 0.7 * W, 0.5 * H);
    const QRectF plug(body.right(), box.center().y() - 0.17 * H, 0.22 * W, 0.34 * H);
    roundedRect(p, body, 0.22 * H, downward(body, {colours.top, colours.bottom}));
    ring(p, body.center() + QPointF(-0.24 * W, 0), 0.16 * H, white(0.35), 1.2);
    roundedRect(p, centred(body, 0.22 * W, 0.07 * H, 0.04 * W), 2, white(0.25));
    roundedRect(p, plug, 1.5, diagonal(plug, {grey(0.92), grey(0.68), grey(0.82)}));
    const double contact = 0.06 * H, gap = 0.08 * H;
    // The offsets are those of the centres: at H = 50 the contacts are 3 high and sit 3.5 above
    // and below the middle, which leaves the gap of 4 between them.
    for (double dy : {-(contact + gap) / 2, (contact + gap) / 2})
        p.fillRect(centred(plug, 0.06 * W, contact, 0, dy), grey(0.35));
}

void samsungT(QPainter& p, const QRectF& box, bool shield) {
    const double W = box.width(), H = box.height();
    const QRectF frame = centred(box, 0.92 * W, 0.62 * H);
    if (shield) {
        roundedRect(p, frame, 0.26 * H, downward(frame, {grey(0.24), grey(0.10)}));
        const double ribWidth = frame.width() - 2 * 0.12 * W;
        const double gap = 0.07 * H;
        // Four ribs and the three gaps between them. At H = 40 that is 4.8 + 8.4 = 13.2, so the
        // first rib starts 6.6 above the frame's centre.
        const double column = 4 * 1.2 + 3 * gap;
        for (int i = 0; i < 4; ++i)
            capsule(p,
                    QRectF(frame.left() + 0.12 * W,
                           frame.center().y() - column / 2 + i * (1.2 + gap), ribWidth, 1.2),
                    white(0.08));
    } else {
        roundedRect(p, frame, 0.14 * H,
                    diagonal(frame, {rgb(0.55, 0.60, 0.70), rgb(0.30, 0.34, 0.42)}));
        p.fillRect(centred(frame, frame.width(), 1, 0, -0.18 * H), white(0.35));
    }
    QFont font;
    // QFont does not accept a pixel size of 0, which a tiny box would round to.
    font.setPixelSize(std::max(1, int(std::lround(0.26 * H))));
    font.setWeight(QFont::Black);
    QPainterPath letter;
    letter.addText(0, 0, font, QStringLiteral("T"));
    const QRectF bounds = letter.boundingRect();
    // The path's bounds are those of the drawn letter, so taking off their centre puts the
    // letter's middle on the chosen point whatever the font's metrics.
    const QPointF at = frame.center() + QPointF(0.28 * W, 0.12 * H) - bounds.center();
    p.fillPath(letter.translated(at), white(0.55));
}

void sandiskExtreme(QPainter& p, const QRectF& box) {
    const double W = box.width(), H = box.height();
    const QRectF frame = centred(box, 0.86 * W, 0.92 * H);
    const QColor orange = rgb(1.0, 0.55, 0.15);
    roundedRect(p, frame, 0.28 * H, downward(frame, {orange, rgb(0.85, 0.35, 0.05)}));
    // Painted over the orange frame, the smaller body leaves a rim of 0.08 H showing all round.
    const QRectF body = inset(frame, 0.08 * H);
    roundedRect(p, body, 0.22 * H, downward(body, {grey(0.30), grey(0.12)}));
    const QPointF hole = frame.topLeft() + QPointF(0.16 * W, 0.26 * H);
    circle(p, hole, 0.24 * H, rgb(0, 0, 0, 0.85));
    ring(p, hole, 0.24 * H, orange, 1.5);
    capsule(p, centred(frame, 0.36 * W, 0.06 * H, 0.1 * W, 0.18 * H), white(0.18));
}

void crucialX(QPainter& p, const QRectF& box) {
    const double H = box.height();
    // A square sized by the height alone; the box's width only centres it.
    const QRectF shell = centred(box, 0.95 * H, 0.95 * H);
    roundedRect(p, shell, 0.3 * H, downward(shell, {grey(0.35), grey(0.12)}));
    const QRectF face = inset(shell, 0.14 * H);
    p.save();
    // The save and restore around it keep the opacity to the face.
    p.setOpacity(0.85);
    roundedRect(p, face, 0.22 * H, downward(face, {rgb(0.25, 0.55, 0.95), rgb(0.10, 0.30, 0.70)}));
    p.restore();
}

void wdPassport(QPainter& p, const QRectF& box) {
    const double W = box.width(), H = box.height();
    const QRectF frame = centred(box, 0.66 * W, 0.96 * H);
    roundedRect(p, frame, 0.12 * H,
                downward(frame, {rgb(0.20, 0.25, 0.40), rgb(0.08, 0.10, 0.18)}));
    // Seven turned stripes, cut to the row they stand in.
    const double gap = 0.05 * W;
    // Seven stripes of 1.5 and six gaps: 40.5 wide at W = 100, inside a frame of 66.
    const QRectF row = centred(frame, 7 * 1.5 + 6 * gap, frame.height());
    p.save();
    p.setClipRect(row, Qt::IntersectClip);
    for (int i = 0; i < 7; ++i) {
        const QPointF centre(row.left() + 0.75 + i * (1.5 + gap), row.center().y());
        // Each stripe starts again from the unturned origin; without this the shifts and turns
        // would add up.
        p.save();
        p.translate(centre);
        p.rotate(30);
        // As long as the row and turned by 30 degrees, a stripe leans a quarter of the row's
        // height to either side of its centre, and the clip cuts what passes the row's edges.
        p.fillRect(QRectF(-0.75, -row.height() / 2, 1.5, row.height()), white(0.10));
        p.restore();
    }
    p.restore();
    capsule(p, centred(box, 3, 3, 0.36 * W, 0.3 * H), white(0.85));
}

void lacieRugged(QPainter& p, const QRectF& box) {
    const double W = box.width(), H = box.height();
    const QRectF bumper = centred(box, 0.82 * W, 0.95 * H);
    roundedRect(p, bumper, 0.34 * H, rgb(0.98, 0.45, 0.08));
    // What the body leaves uncovered is the orange bumper, 0.16 H thick.
    const QRectF body = inset(bumper, 0.16 * H);
    roundedRect(p, body, 0.16 * H, diagonal(body, {grey(0.92), grey(0.68), grey(0.82)}));
}

void genericSSD(QPainter& p, const QRectF& box, const QColor& accent) {
    const double W = box.width(), H = box.height();
    const QRectF body = centred(box, 0.86 * W, 0.6 * H);
    roundedRect(p, body, 0.2 * H, diagonal(body, {grey(0.42), grey(0.22), grey(0.30)}));
    const QPointF light = box.center() + QPointF(0.34 * W, 0.18 * H);
    // The glow: the light's colour fading out over the blur radius.
    QRadialGradient glow(light, 1.75 + 3);
    QColor faded = accent;
    faded.setAlphaF(0);
    glow.setColorAt(0, accent);
    // The light drawn last has a radius of 1.75 and the glow one of 4.75, so the colour stays full
    // to about 0.37 of the way and fades only beyond the light's edge.
    glow.setColorAt(1.75 / 4.75, accent);
    glow.setColorAt(1, faded);
    p.save();
    p.setOpacity(0.6);
    circle(p, light, 2 * 4.75, glow);
    p.restore();
    circle(p, light, 3.5, accent);
}

void hdd(QPainter& p, const QRectF& box) {
    const double W = box.width(), H = box.height();
    const QRectF body = centred(box, 0.8 * W, 0.9 * H);
    roundedRect(p, body, 0.16 * H, diagonal(body, {grey(0.42), grey(0.22), grey(0.30)}));
    const QPointF platter = box.center() + QPointF(-0.12 * W, 0);
    ring(p, platter, 0.5 * H, white(0.25), 1);
    circle(p, platter, 0.1 * H, white(0.30));
    circle(p, box.center() + QPointF(0.32 * W, 0.26 * H), 3, SystemColors::green());
}

void sdCard(QPainter& p, const QRectF& box) {
    const auto glyph = Symbol::glyph(QStringLiteral("sdcard.fill"));
    // Without the glyph nothing is drawn, and the picture stays transparent.
    if (!glyph) return;
    QFont font(Symbol::fontFamily());
    // The size only sets the precision of the outline, which is scaled to the box below.
    font.setPixelSize(100);
    QPainterPath shape;
    shape.addText(0, 0, font, *glyph);
    const QRectF bounds = shape.boundingRect();
    // Keeps the divisions below from meeting a zero width or height.
    if (bounds.isEmpty()) return;
    const QRectF fit = centred(box, box.width(), 0.95 * box.height());
    // The smaller ratio keeps the proportions and fits both sides: a 60 × 80 outline in 100 × 48
    // has ratios 1.67 and 0.6, and becomes 36 × 48.
    const double scale = std::min(fit.width() / bounds.width(), fit.height() / bounds.height());
    // The calls apply to the outline in reverse: its centre moves to the origin, it is scaled
    // there, and then it moves to the middle of the box.
    QTransform t;
    t.translate(fit.center().x(), fit.center().y());
    t.scale(scale, scale);
    t.translate(-bounds.center().x(), -bounds.center().y());
    const QPainterPath placed = t.map(shape);
    p.fillPath(placed,
               downward(placed.boundingRect(), {rgb(0.30, 0.55, 1.0), rgb(0.15, 0.30, 0.70)}));
}

// A soft copy of the picture's outline: its alpha blurred by three box passes.
QImage blurredAlpha(const QImage& source, int radius) {
    const int w = source.width(), h = source.height();
    std::vector<float> a(size_t(w) * size_t(h)), t(a.size());
    for (int y = 0; y < h; ++y) {
        // Reads each pixel as 32 bits with alpha, so the source must be in an ARGB32 format, as
        // the image from render() is.
        const QRgb* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < w; ++x) a[size_t(y) * w + x] = float(qAlpha(line[x])) / 255.f;
    }
    // Each pass averages 2r + 1 pixels: a radius of 6 gives r = 3 and a window of 7. The minimum
    // of 1 keeps some blur at small scales.
    const int r = std::max(1, radius / 2);
    auto pass = [&](bool horizontal) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                int n = 0;
                for (int k = -r; k <= r; ++k) {
                    const int xx = horizontal ? x + k : x, yy = horizontal ? y : y + k;
                    if (xx < 0 || yy < 0 || xx >= w || yy >= h) {
                        // Pixels beyond the edge count as transparent, so the shadow thins out
                        // there: with r = 1, a full edge pixel beside a full neighbour averages
                        // 2/3.
                        ++n;
                        continue;
                    }
                    sum += a[size_t(yy) * w + xx];
                    ++n;
                }
                t[size_t(y) * w + x] = sum / float(n);
            }
        // The result must be back in `a`, which the next pass and the final copy read; `t` is only
        // scratch space.
        a.swap(t);
    };
    // A row pass followed by a column pass equals one square box blur at far less work, and
    // repeating it three times comes close to a Gaussian.
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qPremultiply(qRgba(0, 0, 0, int(a[size_t(y) * w + x] * 255.f)));
    }
    return out;
}

}  // namespace

void DriveArtPainter::paint(QPainter& painter, QSizeF size, const DriveInfo::Style& style,
                            const QColor& accent) {
    if (size.width() <= 0 || size.height() <= 0) return;
    const QRectF box(QPointF(0, 0), size);
    // The caller gets its pen, hints and transform back as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (const auto* stick = std::get_if<DriveInfo::Style::Pendrive>(&style.value)) {
        pendrive(painter, box, stick->brand);
    } else if (const auto* t = std::get_if<DriveInfo::Style::SamsungT>(&style.value)) {
        samsungT(painter, box, t->shield);
    } else {
        // The two alternatives that carry data are handled above; std::get throws if the value
        // holds anything but Plain here.
        switch (std::get<Plain>(style.value)) {
            case Plain::sandiskExtreme:
                sandiskExtreme(painter, box);
                break;
            case Plain::crucialX:
                crucialX(painter, box);
                break;
            case Plain::wdPassport:
                wdPassport(painter, box);
                break;
            case Plain::lacieRugged:
                lacieRugged(painter, box);
                break;
            case Plain::genericSSD:
                genericSSD(painter, box, accent);
                break;
            case Plain::hdd:
                hdd(painter, box);
                break;
            case Plain::sdCard:
                sdCard(painter, box);
                break;
        }
    }
    painter.restore();
}

QImage DriveArtPainter::render(QSizeF size, const DriveInfo::Style& style, const QColor& accent,
                               qreal scale) {
    // Rounded to whole pixels: 33.5 units at a scale of 1.5 become 50. An empty size yields a null
    // image, which DriveArt::paint() skips.
    const QSize pixels = (size * scale).toSize();
    if (pixels.isEmpty()) return {};
    QImage art(pixels, QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the blur reads the image.
        QPainter p(&art);
        // Fixed sizes grow with the scale as well: a line of 1.5 units is 3 pixels wide at scale
        // 2.
        p.scale(scale, scale);
        paint(p, size, style, accent);
    }
    // Black at half opacity, blurred by 3 points, 2 points down.
    QImage shadow = blurredAlpha(art, int(std::lround(3 * scale)));
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setOpacity(0.5);
    // This painter is not scaled, so the offset is turned into pixels here. The image has no
    // margin for the shadow, and what falls outside it is cut off.
    p.drawImage(QPointF(0, 2 * scale), shadow);
    p.setOpacity(1);
    p.drawImage(QPointF(0, 0), art);
    return out;
}
