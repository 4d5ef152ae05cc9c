#include "support/OpenNotchLooks.h"

#include <QCoreApplication>
#include <QPainterPathStroker>
#include <algorithm>

#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "views/NotchShape.h"
#include "views/OpenContentEffect.h"

OpenNotchLooks::OpenNotchLooks(FakePlatform& platform, const char* theme)
    : m_geometry([] {
          NotchState::Geometry plain;
          plain.notchSize = {120, 7};
          return plain;
      }()),
      m_state(m_geometry) {
    platform.defaults.setValue("glassStyle", false);
    platform.defaults.setValue("openAnimation", "spring");
    platform.defaults.setValue("notch.theme", theme);
    m_state.setIsExpanded(true);
    platform.clock.advance(1);  // past the opening phase
    m_view =
        std::make_unique<ViewHarness>("NotchRootView.qml", m_state.expandedSize().toSize(),
                                      QVariantMap{{"notchState", QVariant::fromValue(&m_state)}});
}

QColor OpenNotchLooks::whiteInContent() {
    QQuickItem* content = find("expandedContent");
    if (!content || content->childItems().isEmpty()) return {};
    m_view->add("Rectangle { x: 100; y: 60; width: 40; height: 20; z: 1000; color: \"white\" }",
                content->childItems().first());
    const QPointF middle = content->mapToScene({120, 70});
    return m_view->grab().pixelColor(middle.toPoint());
}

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
        platform.clock.advance(0.5);
        motion->update();
        const QImage picture = m_view->grab();
        for (double y = 1.5 * flare; y < shell->height() - lower; ++y)
            for (double x = 1; x < 0.6 * flare; ++x)
                for (double side : {x, shell->width() - x}) {
                    const QPoint at = shell->mapToScene({side, y}).toPoint();
                    most = std::max(most, qAlpha(picture.pixel(at)));
                }
    }
    return most;
}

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
    for (int x = 0; x < 200; ++x) {
        const int a = qAlpha(picture.pixel(x, 100));
        if (a > plateau / 8 && a < plateau * 7 / 8) ++ramp;
    }
    return ramp;
}

int OpenNotchLooks::coveredOutsideTheOutline() {
    QQuickItem* shell = find("shell");
    if (!shell) return -1;
    for (const char* outside : {"shadow", "border"}) find(outside)->setVisible(false);
    const NotchShape shape{shell->property("topRadius").toDouble(),
                           shell->property("bottomRadius").toDouble(), m_state.isIsland()};
    const QPainterPath outline = shape.path(shell->boundingRect());
    QPainterPathStroker edge;
    edge.setWidth(3);
    const QPainterPath own = outline.united(edge.createStroke(outline));
    const QImage picture = m_view->grab();
    int covered = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 24 &&
                !own.contains(shell->mapFromScene(QPointF(x + 0.5, y + 0.5))))
                ++covered;
    return covered;
}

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
