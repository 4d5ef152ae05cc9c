#pragma once

#include <QColor>
#include <memory>

#include "notch/NotchState.h"
#include "support/ViewHarness.h"

class FakePlatform;

// The open notch of one theme over the plain black of a skin without glass,
// past its opening, with probes laid into it: the checks of its looks that
// hold alike on the OpenGL and the software scene graph.
class OpenNotchLooks {
public:
    OpenNotchLooks(FakePlatform& platform, const char* theme);

    ViewHarness& view() { return *m_view; }
    NotchState& state() { return m_state; }
    QQuickItem* find(const QString& objectName) const { return m_view->find(objectName); }

    // What a white patch laid into the open content shows.
    QColor whiteInContent();
    // The most opaque pixel beside the outline's straight sides, in the
    // flares' margins, over one round of the theme's moving decorations:
    // nothing of the notch but its shadow and the border's glow (both
    // hidden here) lies there.
    int opacityBesideTheSides(FakePlatform& platform);
    // How many pixels outside the outline something covers, the shadow and
    // the border's glow hidden; the outline's own anti-aliased edge is not
    // counted.
    int coveredOutsideTheOutline();
    // How many pixels `item` changes: the view with it against the view
    // without it. It stays hidden.
    int pixelsChangedBy(QQuickItem* item);

private:
    NotchState::Geometry m_geometry;
    NotchState m_state;
    std::unique_ptr<ViewHarness> m_view;
};

// How many pixels wide the left edge of a white square in the open content
// ramps up while the mist opening has come `progress` of its way.
int mistEdgeWidth(FakePlatform& platform, double progress);
