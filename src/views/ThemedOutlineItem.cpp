#include "views/ThemedOutlineItem.h"

#include "views/AppThemeCenter.h"

ThemedOutlineItem::ThemedOutlineItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    for (auto signal : {&ThemedOutlineItem::themeChanged, &ThemedOutlineItem::outlineChanged})
        connect(this, signal, this, [this] { update(); });
}

void ThemedOutlineItem::setTheme(const QString& raw) {
    if (raw == m_theme) return;
    m_theme = raw;
    emit themeChanged();
}

QColor ThemedOutlineItem::tint() const { return notchTheme().tint(AppThemeCenter::accentColor()); }

void ThemedOutlineItem::setTopRadius(double r) {
    if (r == m_shape.topRadius) return;
    m_shape.topRadius = r;
    emit outlineChanged();
}

void ThemedOutlineItem::setBottomRadius(double r) {
    if (r == m_shape.bottomRadius) return;
    m_shape.bottomRadius = r;
    emit outlineChanged();
}

void ThemedOutlineItem::setIsland(bool island) {
    if (island == m_shape.island) return;
    m_shape.island = island;
    emit outlineChanged();
}
