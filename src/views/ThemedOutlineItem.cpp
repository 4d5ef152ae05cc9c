#include "views/ThemedOutlineItem.h"

#include "core/Accent.h"

ThemedOutlineItem::ThemedOutlineItem(QQuickItem* parent) : NotchOutlineItem(parent) {
    connect(this, &ThemedOutlineItem::themeChanged, this, [this] { update(); });
    // Neon is drawn in the accent in force: a new app, site or skin accent
    // repaints it at once.
    connect(&Accent::shared(), &Accent::changed, this, [this] {
        if (notchTheme() == NotchTheme::Neon) update();
    });
}

void ThemedOutlineItem::setTheme(const QString& raw) {
    if (raw == m_theme) return;
    m_theme = raw;
    emit themeChanged();
}

QColor ThemedOutlineItem::tint() const {
    return notchTheme().tint(Accent::accentColor());
}
