#include "companions/browser/FacebookReactions.h"

FacebookReactions& FacebookReactions::shared() {
    static auto* reactions = new FacebookReactions;
    return *reactions;
}

void FacebookReactions::setOpen(bool open) {
    if (m_open == open) return;
    m_open = open;
    emit openChanged();
}
