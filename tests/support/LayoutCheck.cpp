#include "support/LayoutCheck.h"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <optional>

namespace layout {

namespace {

double opacityOf(const QQuickItem* item) {
    double opacity = 1;
    for (; item; item = item->parentItem()) opacity *= item->opacity();
    return opacity;
}

bool shows(const QQuickItem* item) {
    return item->isVisible() && opacityOf(item) > 0.05;
}

// A text the app paints itself (the prompter's script), laid out in its
// box and painted only inside it.
bool isPaintedText(const QQuickItem* item) {
    return item->inherits("PrompterScript");
}

bool isText(const QQuickItem* item) {
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") ||
           item->inherits("QQuickTextEdit") || isPaintedText(item);
}

bool isAncestor(const QQuickItem* ancestor, const QQuickItem* item) {
    for (const QQuickItem* p = item->parentItem(); p; p = p->parentItem())
        if (p == ancestor) return true;
    return false;
}

QString rect(const QRectF& r);

QRectF sceneRect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// What the clipping items around `item` leave of the scene. Content past
// the edge of a scroller, or of the window it scrolls in, is scrolled, not
// cut: `cut` gets what the clipping items inside the scroller leave, and
// `by` names the innermost of them. `drawn` gets what the clipping items
// leave without the scene's edge, save for scrolled content: the part of
// an item that would draw were its window larger.
QRectF clipOf(const QQuickItem* item, const QRectF& scene, QRectF* cut = nullptr,
              const QQuickItem** by = nullptr, QRectF* drawn = nullptr) {
    QRectF clip = scene;
    // Unbounded until the scene's edge counts.
    const QRectF unbounded(-1e6, -1e6, 2e6, 2e6);
    QRectF fixed = unbounded;
    QRectF all = unbounded;
    bool scrolls = false;
    for (const QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (p->inherits("QQuickFlickable")) scrolls = true;
        if (!p->clip()) continue;
        clip = clip.intersected(sceneRect(p));
        all = all.intersected(sceneRect(p));
        if (scrolls) continue;
        fixed = fixed.intersected(sceneRect(p));
        if (by && !*by) *by = p;
    }
    if (cut) *cut = scrolls ? fixed : fixed.intersected(scene);
    if (drawn) *drawn = scrolls ? clip : all;
    return clip;
}

// How far `r` reaches past `frame`, at its farthest edge, and which edge.
double reachPast(const QRectF& frame, const QRectF& r, QString* edge) {
    const std::pair<double, const char*> edges[] = {{frame.left() - r.left(), "left"},
                                                    {r.right() - frame.right(), "right"},
                                                    {frame.top() - r.top(), "top"},
                                                    {r.bottom() - frame.bottom(), "bottom"}};
    const auto* far =
        std::max_element(std::begin(edges), std::end(edges),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    if (edge) *edge = QString::fromLatin1(far->second);
    return far->first;
}

// A fault where `drawn` reaches more than a pixel past `panel`.
bool reachesPast(const QRectF& panel, const QRectF& drawn, QString* how) {
    if (drawn.isEmpty()) return false;
    QString edge;
    const double by = reachPast(panel, drawn, &edge);
    if (by <= 1) return false;
    *how = QStringLiteral("reaches %1 px past the %2 edge of the panel %3: %4")
               .arg(by, 0, 'f', 1)
               .arg(edge, rect(panel), rect(drawn));
    return true;
}

// The items in the order they are drawn: children below z 0 under their
// parent, the rest above it, each group in z order.
void paintOrder(QQuickItem* item, QHash<const QQuickItem*, int>& order) {
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    for (QQuickItem* c : children)
        if (c->z() < 0) paintOrder(c, order);
    order.insert(item, order.size());
    for (QQuickItem* c : children)
        if (c->z() >= 0) paintOrder(c, order);
}

void collect(QQuickItem* item, QList<QQuickItem*>& all) {
    all << item;
    for (QQuickItem* c : item->childItems()) collect(c, all);
}

QString textOf(const QQuickItem* text) {
    return text->property("text").toString();
}

// Where the text's glyphs lie inside its box, in its own coordinates.
QRectF glyphRect(const QQuickItem* text) {
    const double left = text->property("leftPadding").toDouble();
    const double right = text->property("rightPadding").toDouble();
    const double top = text->property("topPadding").toDouble();
    const double bottom = text->property("bottomPadding").toDouble();
    const double w = text->property("contentWidth").toDouble();
    const double h = text->property("contentHeight").toDouble();
    const double roomW = text->width() - left - right;
    const double roomH = text->height() - top - bottom;
    const int h_align = text->property("effectiveHorizontalAlignment").toInt();
    const int v_align = text->property("verticalAlignment").toInt();
    double x = left;
    if (h_align & Qt::AlignRight)
        x = left + roomW - w;
    else if (h_align & Qt::AlignHCenter)
        x = left + (roomW - w) / 2;
    double y = top;
    if (v_align & Qt::AlignBottom)
        y = top + roomH - h;
    else if (v_align & Qt::AlignVCenter)
        y = top + (roomH - h) / 2;
    return {x, y, w, h};
}

// Where a text's ink lies, in its own coordinates: for one line of a fixed
// size, upright, the glyphs' own bounds about the baseline (a display
// numeral's line is far taller than its digits); else the lines' box.
QRectF inkRect(const QQuickItem* text) {
    const QRectF lines = glyphRect(text);
    if (!text->inherits("QQuickText") || text->property("lineCount").toInt() != 1 ||
        text->property("fontSizeMode").toInt() != 0 || text->property("truncated").toBool() ||
        text->property("textFormat").toInt() == Qt::RichText)
        return lines;
    const QRectF glyphs =
        QFontMetricsF(text->property("font").value<QFont>()).tightBoundingRect(textOf(text));
    if (glyphs.isEmpty()) return lines;
    const double baseline = text->property("baselineOffset").toDouble();
    // Across, the line as laid out: the scene graph's shaping may differ
    // from the metrics' by a few points; upright, the glyphs.
    return QRectF(lines.x(), baseline + glyphs.y(), lines.width(), glyphs.height());
}

// The font scale a text fitted to its box draws at.
double fittedScale(const QQuickItem* text) {
    // A wrapped text fits its lines, not one line of all of it.
    if (text->property("fontSizeMode").toInt() == 0 || text->property("wrapMode").toInt() != 0)
        return 1;
    const QFont font = text->property("font").value<QFont>();
    const double natural = QFontMetricsF(font).horizontalAdvance(textOf(text));
    const double room = text->width() - text->property("leftPadding").toDouble() -
                        text->property("rightPadding").toDouble();
    if (natural <= room || natural <= 0) return 1;
    // It shrinks no further than its smallest size, then elides.
    const double floor = font.pixelSize() > 0
                             ? text->property("minimumPixelSize").toDouble() / font.pixelSize()
                             : text->property("minimumPointSize").toDouble() / font.pointSizeF();
    return std::min(1.0, std::max(room / natural, floor));
}

// The text as the user reads it: elided at its width where it is cut.
QString readAs(const QQuickItem* text) {
    if (!text->property("truncated").toBool()) return textOf(text);
    static const Qt::TextElideMode modes[] = {Qt::ElideLeft, Qt::ElideRight, Qt::ElideMiddle,
                                              Qt::ElideNone};
    const int mode = std::clamp(text->property("elide").toInt(), 0, 3);
    const QFontMetricsF metrics(text->property("font").value<QFont>());
    return metrics.elidedText(textOf(text), modes[mode], text->width());
}

QString describe(const QQuickItem* item) {
    QString name = item->objectName();
    if (name.isEmpty())
        for (const QQuickItem* p = item->parentItem(); p && name.isEmpty(); p = p->parentItem())
            if (!p->objectName().isEmpty()) name = "in " + p->objectName();
    QString text = isText(item) ? textOf(item) : QString();
    if (text.size() > 40) text = text.left(37) + "...";
    return QStringLiteral("%1 (%2) \"%3\"")
        .arg(QString::fromLatin1(item->metaObject()->className()).section('_', 0, 0), name, text);
}

QString rect(const QRectF& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A popup (a menu, a tooltip) lies over its window on purpose.
bool inPopup(const QQuickItem* item) {
    for (; item; item = item->parentItem())
        if (item->inherits("QQuickPopupItem")) return true;
    return false;
}

QQuickItem* controlOf(QQuickItem* item) {
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem())
        if (p->inherits("QQuickAbstractButton")) return p;
    return nullptr;
}

QQuickItem* popupOf(QQuickItem* item) {
    for (; item; item = item->parentItem())
        if (item->inherits("QQuickPopupItem")) return item;
    return nullptr;
}

QColor over(const QColor& top, double opacity, const QColor& below) {
    const double a = top.alphaF() * opacity;
    return QColor::fromRgbF(float(top.redF() * a + below.redF() * (1 - a)),
                            float(top.greenF() * a + below.greenF() * (1 - a)),
                            float(top.blueF() * a + below.blueF() * (1 - a)));
}

double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// How well two colours read one on the other, from 1 (alike) to 21.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A popup's own fill: its background, where that is a plain opaque fill.
std::optional<QColor> popupFill(const QQuickItem* popup) {
    const auto* background = popup->property("background").value<QQuickItem*>();
    if (!background || !background->inherits("QQuickRectangle") || !shows(background))
        return std::nullopt;
    const QColor fill = background->property("color").value<QColor>();
    if (fill.alphaF() < 0.9) return std::nullopt;
    return fill;
}

// What a user finds wrong with the popups under `root`: one drawn light
// over the application's dark views, a text that hardly stands out from
// the fills it is drawn on (an item's band under the pointer).
void checkPopups(const QList<QQuickItem*>& all, const QHash<const QQuickItem*, int>& order,
                 QList<Finding>& found) {
    // Darker than this, a white text reads on it; lighter, it is a light popup.
    constexpr double kLightest = 0.2;
    constexpr double kLeastContrast = 3;
    for (QQuickItem* popup : all) {
        if (!popup->inherits("QQuickPopupItem") || !shows(popup)) continue;
        const std::optional<QColor> fill = popupFill(popup);
        if (!fill) continue;
        // The view that declares the popup, and the popup as it reads there.
        const QQmlContext* context = QQmlEngine::contextForObject(popup->parent());
        const QString file = context ? context->baseUrl().fileName() : QString();
        const QString what =
            QString::fromLatin1(popup->parent()->metaObject()->className()).section('_', 0, 0) +
            " \"" + popup->parent()->objectName() + "\"";
        if (luminance(*fill) > kLightest)
            found << Finding{file,
                             what + " is drawn light, " + fill->name() + ", over the dark views"};
        const auto* background = popup->property("background").value<QQuickItem*>();
        for (QQuickItem* text : all) {
            if (!isText(text) || popupOf(text) != popup || !shows(text) ||
                textOf(text).trimmed().isEmpty())
                continue;
            const QPointF centre = text->mapRectToScene(glyphRect(text)).center();
            QColor under = *fill;
            QList<QQuickItem*> fills;
            for (QQuickItem* item : all)
                if (item != background && item->inherits("QQuickRectangle") &&
                    popupOf(item) == popup && shows(item) &&
                    order.value(item) < order.value(text) && sceneRect(item).contains(centre))
                    fills << item;
            std::sort(fills.begin(), fills.end(), [&](QQuickItem* a, QQuickItem* b) {
                return order.value(a) < order.value(b);
            });
            for (QQuickItem* item : fills)
                under = over(item->property("color").value<QColor>(),
                             opacityOf(item) / opacityOf(popup), under);
            const QColor ink = over(text->property("color").value<QColor>(),
                                    opacityOf(text) / opacityOf(popup), under);
            const double ratio = contrast(ink, under);
            if (ratio < kLeastContrast)
                found << Finding{
                    fileOf(text),
                    describe(text) + QStringLiteral(" reads at a contrast of %1:1, %2 on %3")
                                         .arg(ratio, 0, 'f', 1)
                                         .arg(ink.name(), under.name())};
        }
    }
}

}  // namespace

QString fileOf(QQuickItem* item) {
    const QQmlContext* context = QQmlEngine::contextForObject(item);
    if (!context) return {};
    // Only the app's own views: the controls' files are Qt's.
    const QUrl url = context->baseUrl();
    return url.scheme() == "qrc" && url.path().startsWith("/Brimlet/") ? url.fileName() : QString();
}

QSet<QString> filesShown(QQuickItem* root) {
    QList<QQuickItem*> all;
    collect(root, all);
    QSet<QString> files;
    for (QQuickItem* item : all) {
        // A view's own items carry its file; so does its root, by its type.
        files.insert(fileOf(item));
        const QString type = QString::fromLatin1(item->metaObject()->className());
        const qsizetype mark = type.indexOf("_QMLTYPE_");
        if (mark > 0 && QFile::exists(":/Brimlet/" + type.left(mark) + ".qml"))
            files.insert(type.left(mark) + ".qml");
    }
    files.remove(QString());
    return files;
}

QList<Finding> check(QQuickItem* root, const QRectF& panel, const LeewayOf& leewayOf) {
    QList<QQuickItem*> all;
    collect(root, all);
    QHash<const QQuickItem*, int> order;
    paintOrder(root, order);
    const QRectF scene = sceneRect(root);

    struct Shown {
        QQuickItem* item;
        QString file;
        QRectF glyphs;  // scene coordinates, clipped
    };
    QList<Shown> texts;
    QList<QQuickItem*> covers;
    QList<Finding> found;
    auto allowed = [&](const Shown& t, Leeway leeway) {
        return leewayOf(t.file, t.item, leeway) != nullptr;
    };

    for (QQuickItem* item : all) {
        if (!shows(item)) continue;
        if (!isText(item)) {
            const bool opaqueFill =
                item->inherits("QQuickRectangle") &&
                item->property("color").value<QColor>().alphaF() * opacityOf(item) >= 0.5;
            const bool picture = item->inherits("QQuickImage") && opacityOf(item) >= 0.5;
            if ((opaqueFill || picture) && item->width() > 2 && item->height() > 2) {
                covers << item;
                // A fill or a picture past the panel draws outside it too.
                QRectF drawn;
                clipOf(item, scene, nullptr, nullptr, &drawn);
                QString how;
                if (!inPopup(item) &&
                    reachesPast(panel, sceneRect(item).intersected(drawn), &how) &&
                    !leewayOf(fileOf(item), item, Leeway::Outside))
                    found << Finding{fileOf(item), describe(item) + " " + how};
            }
            continue;
        }
        if (textOf(item).trimmed().isEmpty()) continue;
        const QString file = fileOf(item);
        const QRectF own = item->mapRectToScene(inkRect(item));
        const QQuickItem* clipper = nullptr;
        QRectF cut;
        QRectF drawn;
        QRectF clip = clipOf(item, scene, &cut, &clipper, &drawn);
        if (isPaintedText(item)) {
            const QRectF box = sceneRect(item);
            clip = clip.intersected(box);
            cut = cut.intersected(box);
            drawn = drawn.intersected(box);
            clipper = item;
        }
        Shown t{item, file, own.intersected(clip)};
        if (t.glyphs.isEmpty()) {
            // Scrolled out of sight, or hidden whole by a clipping item that
            // does not scroll: the panel's edge over a control pushed past it.
            if (clipper && !own.isEmpty() && !own.intersects(cut) && !allowed(t, Leeway::Elides) &&
                !allowed(t, Leeway::Outside))
                found << Finding{file, describe(item) + " at " + rect(own) +
                                           " is cut away whole by " + describe(clipper) + " to " +
                                           rect(cut)};
            continue;
        }
        texts << t;

        const QString who = describe(item);
        if (item->property("truncated").toBool() && !allowed(t, Leeway::Elides))
            found << Finding{file, who + " is elided or cut at " + rect(own)};
        const double scale = fittedScale(item);
        if (scale < 0.99) {
            const TextLeeway* shrink = leewayOf(file, item, Leeway::Shrinks);
            if (!shrink || scale < shrink->minScale - 0.005)
                found << Finding{file,
                                 who + QStringLiteral(" shrinks to %1").arg(scale, 0, 'f', 2)};
        }
        // Glyphs past the box of a text that neither elides nor wraps draw
        // over whatever lies beside it.
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (item->inherits("QQuickText") && !item->property("truncated").toBool() &&
            (own.width() > box.width() + 1 || own.height() > box.height() + 1) &&
            !allowed(t, Leeway::Elides) && !allowed(t, Leeway::Outside))
            found << Finding{file, who + " runs past its box " + rect(box) + ": " + rect(own)};
        if (clipper && !cut.adjusted(-1, -1, 1, 1).contains(own) && !allowed(t, Leeway::Elides) &&
            !item->inherits("QQuickTextInput") && !item->inherits("QQuickTextEdit"))
            found << Finding{file, who + " at " + rect(own) + " is cut by " + describe(clipper) +
                                       " to " + rect(cut)};
        // What of the text draws, the window's edge aside: a text past the
        // edge of a view alone would draw there in the notch.
        QString how;
        if (reachesPast(panel, own.intersected(drawn), &how) && !allowed(t, Leeway::Outside))
            found << Finding{file, who + " " + how};
    }

    for (qsizetype i = 0; i < texts.size(); ++i) {
        const Shown& a = texts[i];
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const Shown& b = texts[j];
            const QRectF both = a.glyphs.intersected(b.glyphs);
            // A line's box holds its glyphs' side bearings: boxes that meet
            // by a few points do not put ink on ink.
            if (both.width() < 4 || both.height() < 4) continue;
            if (isAncestor(a.item, b.item) || isAncestor(b.item, a.item)) continue;
            if (allowed(a, Leeway::Overlaps) || allowed(b, Leeway::Overlaps)) continue;
            if (inPopup(a.item) != inPopup(b.item)) continue;
            found << Finding{a.file, describe(a.item) + " overlaps " + describe(b.item) + " from " +
                                         b.file + " at " + rect(both)};
        }
        for (QQuickItem* cover : covers) {
            if (order.value(cover) < order.value(a.item) || isAncestor(cover, a.item)) continue;
            if (inPopup(cover) && !inPopup(a.item)) continue;
            const QRectF under =
                a.glyphs.intersected(sceneRect(cover).intersected(clipOf(cover, scene)));
            if (under.width() * under.height() < 0.3 * a.glyphs.width() * a.glyphs.height())
                continue;
            if (allowed(a, Leeway::Covered) || leewayOf(fileOf(cover), cover, Leeway::Covers))
                continue;
            found << Finding{a.file, describe(a.item) + " lies under " + describe(cover) +
                                         " from " + fileOf(cover)};
        }
    }

    checkPopups(all, order, found);

    // Controls side by side must not read alike once shortened.
    QHash<QQuickItem*, QList<QPair<QString, QString>>> titlesByRow;
    for (const Shown& t : texts)
        if (QQuickItem* control = controlOf(t.item))
            titlesByRow[control->parentItem()] << qMakePair(readAs(t.item), textOf(t.item));
    for (auto it = titlesByRow.cbegin(); it != titlesByRow.cend(); ++it)
        for (qsizetype i = 0; i < it->size(); ++i)
            for (qsizetype j = i + 1; j < it->size(); ++j)
                if ((*it)[i].first == (*it)[j].first && (*it)[i].second != (*it)[j].second)
                    found << Finding{fileOf(it.key()), "the controls \"" + (*it)[i].second +
                                                           "\" and \"" + (*it)[j].second +
                                                           "\" both read \"" + (*it)[i].first +
                                                           "\""};
    return found;
}

int drawnOutside(const QImage& picture, const QRect& inside) {
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (!inside.contains(x, y) && qAlpha(picture.pixel(x, y)) > 24) ++drawn;
    return drawn;
}

}  // namespace layout
