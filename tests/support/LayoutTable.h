#pragma once

#include <QList>
#include <QQuickView>
#include <QSize>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <ostream>

#include "core/NotchState.h"
#include "support/LayoutCheck.h"

class FakePlatform;

// The table of every view the running app can show, the leeway each gives
// its texts, and the scenes that show them, filled with long content, at
// the sizes the notch gives them on a plain 1920 × 1080 screen and on the
// island.
namespace layout {

// Where a view shows.
enum class Place {
    Open,      // in the open notch
    Closed,    // in the closed notch
    Window,    // in a window of its own
    NotDrawn,  // an animation, an effect or a mask: no texts, no layout
};

struct ViewRow {
    ViewRow(QString file, Place place, QList<TextLeeway> leeway = {}, bool readFrame = false)
        : file(std::move(file)), place(place), leeway(std::move(leeway)), readFrame(readFrame) {}

    QString file;
    Place place;
    QList<TextLeeway> leeway;
    // Painting can escape the view's bounds: its grabbed frame is read.
    bool readFrame = false;
};

// One row per QML file of the module.
const QList<ViewRow>& viewRows();
const ViewRow* rowOf(const QString& file);
// The leeway the table gives the texts of views.
const TextLeeway* leewayOf(const QString& file, QQuickItem* text, Leeway leeway);

// A screen of the desktop: its name, its size and the notch's geometry on it.
struct Screen {
    QString name;
    QSize size;
    NotchState::Geometry geometry;
};
// A plain 1920 × 1080 screen, the same with the island drawn, and the
// smallest screen a desktop still runs on, 800 × 600.
QList<Screen> screens();

// What goes on around the notch's own content while a scene shows: nothing,
// a holiday, a station or a track playing on a holiday, a send and files
// written by other programs under way.
enum class Backdrop { Quiet, Holiday, Station, Track, Transfers };
const QList<Backdrop>& backdrops();
QString nameOf(Backdrop backdrop);
// The backdrop makes today a holiday.
bool onAHoliday(Backdrop backdrop);
inline void PrintTo(Backdrop backdrop, std::ostream* os) {
    *os << nameOf(backdrop).toStdString();
}
// Puts the backdrop in place over what the scene set up.
void setUp(Backdrop backdrop, FakePlatform& platform);

// One view on screen: the notch's root view open at a tab or closed, or a
// view alone at the size its place gives it.
struct Scene {
    QString name;
    Place place = Place::Open;
    // Sets the content up before the view is made.
    std::function<void(FakePlatform&, NotchState&)> fill;
    // The view alone, with its size and properties; empty for the notch.
    QString file;
    std::function<QSize(NotchState&)> size;
    std::function<QVariantMap(NotchState&)> properties;
    // A window the app opens itself, instead of the notch or a view alone.
    std::function<QQuickView*()> open;
    // What the user does once it shows (opens a form, a menu).
    std::function<void(QQuickItem* root)> act;
    // The screens it is shown on: the island only for a companion's ear
    // bar; the plain one only for what does not follow the screen.
    bool islandOnly = false;
    bool plainOnly = false;
};
const QList<Scene>& scenes();

}  // namespace layout
