/*
 * Builds one style sheet from the palette in the header and puts it on widget menus, so they match
 * the menus drawn by the views.
 */
#include "core/PanelMenuLook.h"

#include <QMenu>

namespace {

QString css(const QColor& c) {
    // Alpha is written as a fraction with two decimals, so the edge colour becomes "rgba(255, 255,
    // 255, 0.14)".
    return QString("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alphaF(), 0, 'f', 2);
}

}  // namespace

QString PanelMenuLook::styleSheet() {
    // Each arg() call fills the lowest-numbered places left, so the calls must follow the
    // numbering; %2 occurs twice and colours both border and separators.
    return QString(
               "QMenu { background: %1; border: 1px solid %2; border-radius: %3px; padding: 4px; "
               "color: %4; font-size: 13px; }"
               "QMenu::item { padding: 5px 12px 5px 10px; border-radius: %5px; "
               "background: transparent; }"
               "QMenu::item:selected { background: %6; }"
               "QMenu::item:pressed { background: %7; }"
               "QMenu::item:disabled { color: %8; }"
               "QMenu::indicator { width: 12px; height: 12px; padding-left: 8px; }"
               "QMenu::separator { height: 1px; background: %2; margin: 4px 8px; }")
        .arg(css(surface()), css(edge()))
        .arg(radius())
        .arg(css(ink()))
        .arg(itemRadius())
        .arg(css(highlight()), css(pressed()), css(disabledInk()));
}

void PanelMenuLook::dress(QMenu* menu) {
    // The rounded panel draws its own edge: no frame or shadow of the
    // window manager's around it, and its corners clear where a
    // compositor runs.
    menu->setWindowFlags(menu->windowFlags() | Qt::FramelessWindowHint |
                         Qt::NoDropShadowWindowHint);
    // Without it the corners outside the border radius would be filled.
    menu->setAttribute(Qt::WA_TranslucentBackground);
    menu->setStyleSheet(styleSheet());
}
