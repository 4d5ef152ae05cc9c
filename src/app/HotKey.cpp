/*
 * Routes presses of one desktop-wide shortcut to a replaceable handler, looked up when the queued
 * press is delivered, not when the key goes down.
 */
#include "app/HotKey.h"

#include "core/AppLog.h"
#include "platform/GlobalHotKey.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

HotKey& HotKey::shared() {
    return ServiceRegistry::get<HotKey>();
}

void HotKey::install(std::function<void()> handler) {
    m_handler = std::move(handler);
    if (m_registered) return;
    // Set before the grab, so a later install swaps the handler without a second connection, even
    // after a failed grab.
    m_registered = true;
    GlobalHotKey& key = Platform::get<GlobalHotKey>();
    connect(&key, &GlobalHotKey::pressed, this, &HotKey::pressed, Qt::QueuedConnection);
    // Tried again at the next launch; meanwhile the menu and the notch work.
    if (!key.grab(Qt::Key_N, Qt::ControlModifier | Qt::AltModifier))
        qCWarning(lcApp, "Brimlet: nie udało się przechwycić skrótu Ctrl+Alt+N");
}

void HotKey::pressed() {
    // With an empty handler installed, a press does nothing.
    if (m_handler) m_handler();
}
