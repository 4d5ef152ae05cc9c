#pragma once

#include <QColor>
#include <memory>
#include <ostream>

#include "core/NotchState.h"
#include "support/ViewHarness.h"

class FakePlatform;
class SteppedAnimations;

// The open notch of one theme over the plain black of a skin without glass,
// past its opening, with probes laid into it: the checks of its looks that
// hold alike on the OpenGL and the software scene graph.
class OpenNotchLooks {
public:
    // Made closed, it is left to the test to open it.
    enum Start { Open, Closed };
    OpenNotchLooks(FakePlatform& platform, const char* theme, Start start = Open);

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
    // How many pixels of the shell's frame outside the outline something
    // covers, the shadow and the border's glow hidden; the outline's own
    // anti-aliased edge is not counted. Only bright ones, when `brightOnly`.
    int coveredOutsideTheOutline(bool brightOnly = false);
    // How many pixels `item` changes: the view with it against the view
    // without it. It stays hidden.
    int pixelsChangedBy(QQuickItem* item);

private:
    NotchState::Geometry m_geometry;
    NotchState m_state;
    std::unique_ptr<ViewHarness> m_view;
};

// How many pixels of the frame outside the outline a white fill of the
// notch's whole frame, laid in below the outline's cut, still lights `ms`
// into the opening of the closed notch; -1 when the outline no longer moves
// then.
int litOutsideWhileOpening(FakePlatform& platform, SteppedAnimations& animations, int ms);

// The opacity of the open notch's shell at its left lobe and in its middle.
struct MagnetCutAlphas {
    int lobeWhole;  // before the left lobe stepped aside
    int lobeCut;    // after it stepped aside 100 points and its spring settled
    int middleCut;

    bool operator==(const MagnetCutAlphas&) const = default;
    friend void PrintTo(const MagnetCutAlphas& a, std::ostream* out) {
        *out << "{" << a.lobeWhole << ", " << a.lobeCut << ", " << a.middleCut << "}";
    }
};
// A lobe that stepped aside is gone from the picture; the rest stays.
inline constexpr MagnetCutAlphas kLobeCutAway{255, 0, 255};
MagnetCutAlphas magnetCutAlphas(FakePlatform& platform, SteppedAnimations& animations);

// How many pixels wide the left edge of a white square in the open content
// ramps up while the mist opening has come `progress` of its way.
int mistEdgeWidth(FakePlatform& platform, double progress);
