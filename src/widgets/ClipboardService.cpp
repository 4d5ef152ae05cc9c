#include "widgets/ClipboardService.h"

ClipboardService& ClipboardService::shared() {
    static auto* service = new ClipboardService;
    return *service;
}

void ClipboardService::setItems(const QList<ClipItem>& items) {
    if (m_items == items) return;
    m_items = items;
    emit itemsChanged();
}
