#include "support/OpenNotchLooks.h"

#include <QCoreApplication>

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
