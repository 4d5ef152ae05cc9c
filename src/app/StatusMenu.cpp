#include "app/StatusMenu.h"

#include <QPainter>
#include <QPixmap>

#include "app/AppDelegate.h"

namespace {

// A screen outline with its top third filled: the notch at the top.
QIcon statusIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2.5));
    p.drawRoundedRect(QRectF(3, 6, 26, 20), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3, 6, 26, 8), 3, 3);
    return QIcon(pixmap);
}

}  // namespace

StatusMenu::StatusMenu(AppDelegate* delegate) {
    m_menu.addAction("Otwórz panel", delegate, &AppDelegate::openPanel);
    m_menu.addSeparator();
    m_menu.addAction("Zakończ Brimlet", delegate, &AppDelegate::quitApp);
    m_item.setIcon(statusIcon());
    m_item.setToolTip("Brimlet");
    m_item.setContextMenu(&m_menu);
    m_item.show();
}
