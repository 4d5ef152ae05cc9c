#include "send/SendStore.h"

SendStore& SendStore::shared() {
    static auto* store = new SendStore;
    return *store;
}

void SendStore::setDestinations(const QList<SendDestination>& destinations) {
    if (m_destinations == destinations) return;
    m_destinations = destinations;
    emit destinationsChanged();
}

void SendStore::setTransferRows(const QList<TransferRow>& rows) {
    if (m_transferRows == rows) return;
    m_transferRows = rows;
    emit transferRowsChanged();
}
