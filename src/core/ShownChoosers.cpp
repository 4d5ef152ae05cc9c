/*
 * Counts live panels through their destroyed signals, and emits only when the count leaves or
 * returns to zero.
 */
#include "core/ShownChoosers.h"

#include "platform/ServiceRegistry.h"

ShownChoosers& ShownChoosers::shared() {
    return ServiceRegistry::get<ShownChoosers>();
}

void ShownChoosers::add(QObject* panel) {
    if (!panel) return;
    if (m_count++ == 0) emit anyChanged();
    connect(panel, &QObject::destroyed, this, [this] {
        if (--m_count == 0) emit anyChanged();
    });
}
