#include "support/OpenNotchLooks.h"

#include <QCoreApplication>
#include <algorithm>

#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"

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
