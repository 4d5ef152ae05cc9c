#include "companions/browser/FacebookReactions.h"

#include "platform/ServiceRegistry.h"

FacebookReactions& FacebookReactions::shared() {
    return ServiceRegistry::get<FacebookReactions>();
}

void FacebookReactions::setOpen(bool open) {
    if (m_open == open) return;
    m_open = open;
    emit openChanged();
}
