#include "views/AppThemeCenter.h"

#include "views/AppTheme.h"
#include "views/Skin.h"

QColor AppThemeCenter::accentColor() {
    const auto& theme = AppTheme::current();
    return theme ? theme->accent : Skin::accentColor(Skin::current());
}

QColor AppThemeCenter::secondColor() {
    const auto& theme = AppTheme::current();
    return theme ? theme->accent : Skin::secondColor(Skin::current());
}

QBrush AppThemeCenter::accentStyle() {
    const auto& theme = AppTheme::current();
    if (!theme) return Skin::accentColor(Skin::current());
    if (theme->look == AppTheme::Look::Instagram) return AppTheme::instagramGradient();
    return theme->accent;
}

QColor AppThemeCenter::keyFillColor() {
    const auto& theme = AppTheme::current();
    if (!theme) return QColor::fromRgbF(1, 1, 1, 0.1);
    if (theme->keyFill) return *theme->keyFill;
    QColor fill = theme->button;
    fill.setAlphaF(0.36f);
    return fill;
}
