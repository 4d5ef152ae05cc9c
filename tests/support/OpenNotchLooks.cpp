/*
 * Renders the notch off a faked clock and measures the picture pixel by pixel, so that a test can
 * compare colours, opacities and counts. The constructor writes the theme settings, prepares the
 * state and then loads the view; the probes add white shapes or hide items, move time on, grab a
 * frame and read it in scene coordinates. The free functions build a notch or an effect layer of
 * their own for a single measurement. Items hidden by a probe stay hidden, so the order of probes
 * on one object matters.
 */
#include "support/OpenNotchLooks.h"

#include <QCoreApplication>
#include <QPainterPathStroker>
#include <algorithm>

#include "fakes/FakePlatform.h"
#include "notch/NotchShape.h"
#include "notch/NotchSizes.h"
#include "platform/UserDefaults.h"
#include "support/SteppedAnimations.h"
#include "views/OpenContentEffect.h"

// The geometry is filled in the initialiser list because the state is built from it right after.
// The settings and the state come before the view, which thus loads with them in place.
OpenNotchLooks::OpenNotchLooks(FakePlatform& platform, const char* theme, Start start)
    : m_geometry([] {
          NotchState::Geometry plain;
          plain.notchSize = {120, 7};
          return plain;
      }()),
      m_state(m_geometry) {
    platform.defaults.setValue("glassStyle", false);
    platform.defaults.setValue("openAnimation", "spring");
    platform.defaults.setValue("notch.theme", theme);
    if (start == Open) {
        m_state.setIsExpanded(true);
        platform.clock.advance(1);  // past the opening phase
    }
    // The expanded size is used for both starts, so a notch that begins closed has room to open
    // within the view.
    m_view = std::make_unique<ViewHarness>(
        "NotchRootView.qml", NotchSizes(m_state).expandedSize().toSize(),
        QVariantMap{{"notchState", QVariant::fromValue(&m_state)}});
}

// The patch covers x 100 to 140 and y 60 to 80, hence the reading at its centre, (120, 70). Its
// high z puts it over its siblings, so what alters the white is what the notch lays over its
// content. An invalid colour means there was no content to lay it in.
QColor OpenNotchLooks::whiteInContent() {
    QQuickItem* content = find("expandedContent");
    if (!content || content->childItems().isEmpty()) return {};
    m_view->add("Rectangle { x: 100; y: 60; width: 40; height: 20; z: 1000; color: \"white\" }",
                content->childItems().first());
    const QPointF middle = content->mapToScene({120, 70});
    return m_view->grab().pixelColor(middle.toPoint());
}

// Gives -1 when the shell or its moving part is not found, which no real opacity can be.
int OpenNotchLooks::opacityBesideTheSides(FakePlatform& platform) {
    QQuickItem* shell = find("shell");
    QQuickItem* motion = find("motion");
    if (!shell || !motion) return -1;
    for (const char* outside : {"shadow", "border"}) find(outside)->setVisible(false);
    const double flare = shell->property("topRadius").toDouble();
    const double lower = shell->property("bottomRadius").toDouble();
    int most = 0;
    // The slowest decoration, the terminal's band, rolls down in 5.5 s.
    for (int step = 0; step < 12; ++step) {
        // Twelve steps of half a second cover 6 s, longer than the slowest decoration takes.
        platform.clock.advance(0.5);
        motion->update();
        const QImage picture = m_view->grab();
        // With a flare of 10 the rows start at 15 and the columns are 1 to 5, mirrored on the
        // right side. The rows also stop short of the bottom corners, so the curves are left out
        // of the reading.
        for (double y = 1.5 * flare; y < shell->height() - lower; ++y)
            for (double x = 1; x < 0.6 * flare; ++x)
                for (double side : {x, shell->width() - x}) {
                    const QPoint at = shell->mapToScene({side, y}).toPoint();
                    most = std::max(most, qAlpha(picture.pixel(at)));
                }
    }
    return most;
}

// Gives -2 when an item is missing, apart from the -1 of an outline already at rest.
int litOutsideWhileOpening(FakePlatform& platform, SteppedAnimations& animations, int ms) {
    OpenNotchLooks notch(platform, "classic", OpenNotchLooks::Closed);
    QQuickItem* shell = notch.find("shell");
    QQuickItem* cut = notch.find("softwareClip");
    if (!shell || !cut) return -2;
    QQuickItem* fill =
        notch.view().add("Rectangle { anchors.fill: parent; color: \"white\" }", shell);
    // A new child lies on top of its siblings; moved beneath the cut, the white shows just where
    // the cut fails to cover it.
    fill->stackBefore(cut);
    notch.state().setIsExpanded(true);
    animations.step(ms);
    if (!shell->property("reshaping").toBool()) return -1;
    // The cut leaves the notch's black or nothing there.
    return notch.coveredOutsideTheOutline(true);
}

MagnetCutAlphas magnetCutAlphas(FakePlatform& platform, SteppedAnimations& animations) {
    OpenNotchLooks notch(platform, "classic");
    QQuickItem* shell = notch.find("shell");
    if (!shell) return {-1, -1, -1};
    notch.find("shadow")->setVisible(false);
    auto alphaAt = [&](const QImage& picture, QPointF at) {
        return qAlpha(picture.pixel(shell->mapToScene(at).toPoint()));
    };
    // The lobe's point lies 60 from the left edge, within the 100 the lobe moves aside, so it is
    // bare afterwards. Both points are read at half height, away from the rounded corners.
    const QPointF lobe(60, shell->height() / 2), middle(shell->width() / 2, shell->height() / 2);
    MagnetCutAlphas alphas{};
    // The whole lobe has to be grabbed before the magnet moves it.
    alphas.lobeWhole = alphaAt(notch.view().grab(), lobe);
    notch.state().setMagnetLeft(100);
    animations.step(2000);
    const QImage cut = notch.view().grab();
    alphas.lobeCut = alphaAt(cut, lobe);
    alphas.middleCut = alphaAt(cut, middle);
    return alphas;
}

// Uses the effect layer alone, without the rest of the notch. The square covers x 150 to 250 and y
// 50 to 150, so row 100 crosses its middle and (200, 100) is its centre.
int mistEdgeWidth(FakePlatform& platform, double progress) {
    platform.defaults.setValue("openAnimation", "mist");
    NotchState::Geometry plain;
    plain.notchSize = {120, 7};
    NotchState state(plain);
    ViewHarness view("OpenEffectLayer.qml", {400, 200},
                     {{"notchState", QVariant::fromValue(&state)}});
    QQuickItem* content = view.find("openEffectContent");
    auto* effect = view.root() ? view.root()->findChild<OpenContentEffect*>() : nullptr;
    if (!content || !effect) return -1;
    view.add("Rectangle { x: 150; y: 50; width: 100; height: 100; color: \"white\" }", content);
    effect->setProgress(progress);
    QCoreApplication::processEvents();
    // Along the square's middle row: the pixels neither clear nor as bright
    // as the square's middle.
    const QImage picture = view.grab();
    const int plateau = qAlpha(picture.pixel(200, 100));
    int ramp = 0;
    // Stopping at the centre leaves the right edge uncounted. With a plateau of 255, alphas from
    // 32 to 222 count as ramp; a sharp edge gives 0.
    for (int x = 0; x < 200; ++x) {
        const int a = qAlpha(picture.pixel(x, 100));
        if (a > plateau / 8 && a < plateau * 7 / 8) ++ramp;
    }
    return ramp;
}

int OpenNotchLooks::coveredOutsideTheOutline(bool brightOnly) {
    QQuickItem* shell = find("shell");
    if (!shell) return -1;
    for (const char* outside : {"shadow", "border"}) find(outside)->setVisible(false);
    const NotchShape shape{shell->property("topRadius").toDouble(),
                           shell->property("bottomRadius").toDouble(), m_state.isIsland()};
    const QPainterPath outline = shape.path(shell->boundingRect());
    // The stroke is centred on the outline, so a width of 3 widens the allowed area by 1.5 to
    // absorb the soft edge.
    QPainterPathStroker edge;
    edge.setWidth(3);
    const QPainterPath own = outline.united(edge.createStroke(outline));
    // The shell clips to its frame, which the window may exceed while the
    // outline grows.
    const QRect frame = shell->mapRectToScene(shell->boundingRect()).toAlignedRect();
    const QImage picture = m_view->grab();
    int covered = 0;
    // A pixel is judged by its centre, mapped back into the shell: (10, 20) is tested at (10.5,
    // 20.5). The threshold of 24 ignores faint traces, and black has a grey value of 0, so it
    // drops out when bright pixels alone are wanted.
    for (int y = frame.top(); y <= frame.bottom(); ++y)
        for (int x = frame.left(); x <= frame.right(); ++x)
            if (picture.valid(x, y) && qAlpha(picture.pixel(x, y)) > 24 &&
                (!brightOnly || qGray(picture.pixel(x, y)) > 24) &&
                !own.contains(shell->mapFromScene(QPointF(x + 0.5, y + 0.5))))
                ++covered;
    return covered;
}

// Both frames are taken with no step of the clock between them, so the difference comes from
// hiding the item.
int OpenNotchLooks::pixelsChangedBy(QQuickItem* item) {
    const QImage with = m_view->grab();
    item->setVisible(false);
    const QImage without = m_view->grab();
    int changed = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) ++changed;
    return changed;
}
