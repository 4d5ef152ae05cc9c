#pragma once

#include <QImage>
#include <QQuickItem>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

// Reads a laid-out view for what a user would see wrong: a text elided, cut
// or shrunk where it may not be, two texts on top of each other, a text
// under something that covers it, a text outside its view or panel, two
// controls whose shortened titles read alike.
namespace layout {

// What a text of a view may do that would otherwise be a fault.
enum class Leeway {
    Elides,    // may end in "…" (or cut its last lines) at its width
    Shrinks,   // may scale its font down, not below `minScale`
    Overlaps,  // lies on other texts on purpose (a badge, a crossfade)
    Covered,   // lies under an item on purpose (a hint behind a field)
    Outside,   // reaches beyond its view on purpose (a tooltip-like label)
    Covers,    // an item of the view lies over other texts on purpose (a dimming overlay)
};

// One text of a view with its leeway, and the rule in words.
struct TextLeeway {
    // The text's objectName, or that of an item it lies in within its view;
    // "*" for every text of the view.
    QString item;
    Leeway leeway;
    QString rule;
    double minScale = 1;
};

// The leeway the view written in `file` gives its item `item` (a text, or
// for Covers the covering item).
using LeewayOf = std::function<const TextLeeway*(const QString& file, QQuickItem* item, Leeway)>;

struct Finding {
    QString file;  // the view the text is written in
    QString what;
};

// The QML file (name only) an item was written in.
QString fileOf(QQuickItem* item);
// The names of the QML files whose items show in the tree under `root`.
QSet<QString> filesShown(QQuickItem* root);

// Every fault of the texts under `root`, inside the frame `panel` (scene
// coordinates) that the notch gives them; and every text, opaque fill or
// picture that reaches more than a pixel past `panel`, the window's own
// edge aside, unless it is scrolled there.
QList<Finding> check(QQuickItem* root, const QRectF& panel, const LeewayOf& leewayOf);

// How many pixels of `picture` outside `inside` (picture coordinates) are
// drawn: painting that escaped its card or panel.
int drawnOutside(const QImage& picture, const QRect& inside);

}  // namespace layout
