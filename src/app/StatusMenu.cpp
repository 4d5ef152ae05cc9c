#include "app/StatusMenu.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>

#include "app/AppDelegate.h"
#include "core/AppLog.h"
#include "core/PanelMenuLook.h"
#include "core/Settings.h"
#include "notch/MenuTracker.h"
#include "platform/LoginServices.h"
#include "platform/Platform.h"
#include "platform/TrayHostWatch.h"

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
    // Drawn by Qt where the tray host leaves it so (an XEmbed tray): dark
    // as the notch's menus. A host that draws it itself uses its own look.
    PanelMenuLook::dress(&m_menu);
    m_menu.addAction("Otwórz panel", delegate, &AppDelegate::openPanel);
    m_menu.addSeparator();
    m_loginItem =
        m_menu.addAction("Uruchamiaj przy logowaniu", delegate, &AppDelegate::toggleLogin);
    m_loginItem->setCheckable(true);
    m_glassItem = m_menu.addAction("Styl Liquid Glass", delegate, &AppDelegate::toggleGlass);
    m_glassItem->setCheckable(true);
    m_menu.addSeparator();
    m_menu.addAction("Ustawienia…", QKeySequence(Qt::CTRL | Qt::Key_Comma), delegate,
                     &AppDelegate::showSettings);
    m_menu.addAction("O Brimlet", delegate, &AppDelegate::showAbout);
    m_menu.addAction("Zakończ Brimlet", QKeySequence(Qt::CTRL | Qt::Key_Q), delegate,
                     &AppDelegate::quitApp);
    QObject::connect(&m_menu, &QMenu::aboutToShow, &m_menu, [this] { updateMenuStates(); });
    // The desktop's panel draws the menu: the notch learns of it only so.
    MenuTracker::shared().follow(&m_menu);
    updateMenuStates();
    m_item.setIcon(statusIcon());
    m_item.setToolTip("Brimlet");
    m_item.setContextMenu(&m_menu);
    // A tray host shows the context menu for the right button only; the
    // left one opens it too, where the pointer is.
    QObject::connect(&m_item, &QSystemTrayIcon::activated, &m_menu,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger && !m_menu.isVisible())
                             m_menu.popup(QCursor::pos());
                     });
    // Until a tray host starts, the notch's settings pill and the hot key are
    // the way in.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        qCInfo(lcApp).noquote()
            << "Brimlet menu statusu: pulpit nie ma obszaru powiadomień; ikona pojawi się, gdy "
               "się on uruchomi. Ustawienia i zakończenie: przycisk ustawień w otwartym notchu, "
               "otwieranie: Ctrl+Alt+N";
    m_item.show();
    // Qt looks for a tray only when the item is shown, so it is shown again.
    QObject::connect(&Platform::get<TrayHostWatch>(), &TrayHostWatch::hostStarted, &m_menu, [this] {
        qCInfo(lcApp).noquote() << "Brimlet menu statusu: obszar powiadomień uruchomiony";
        m_item.hide();
        m_item.show();
    });
}

void StatusMenu::updateMenuStates() {
    m_loginItem->setChecked(Platform::get<LoginServices>().mainApp().status() ==
                            ManagedService::Status::Enabled);
    m_glassItem->setChecked(Settings::glassStyle.value());
}
