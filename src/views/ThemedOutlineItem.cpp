#include "views/ThemedOutlineItem.h"

#include "views/AppThemeCenter.h"

ThemedOutlineItem::ThemedOutlineItem(QQuickItem* parent) : NotchOutlineItem(parent) {
    connect(this, &ThemedOutlineItem::themeChanged, this, [this] { update(); });
}

void ThemedOutlineItem::setTheme(const QString& raw) {
    if (raw == m_theme) return;
    m_theme = raw;
    emit themeChanged();
}

QColor ThemedOutlineItem::tint() const {
    return notchTheme().tint(AppThemeCenter::accentColor());
}
