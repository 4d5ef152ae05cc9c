/*
 * Hands out the one record of which tabs have their source, kept in the service registry, so
 * readers of current() see what setPresent() last wrote.
 */
#include "core/TabSources.h"

#include "platform/ServiceRegistry.h"

namespace {

NotchTab::Sources& sources() {
    return ServiceRegistry::state<TabSources, NotchTab::Sources>();
}

}  // namespace

// The reference is to the live record, not a copy, so later setPresent() calls show through it.
const NotchTab::Sources& TabSources::current() {
    return sources();
}

void TabSources::setPresent(NotchTab::Tab tab, bool present) {
    using Tab = NotchTab::Tab;
    NotchTab::Sources& s = sources();
    switch (tab) {
        case Tab::Drives:
            s.drives = present;
            return;
        case Tab::Editors:
            s.editors = present;
            return;
        case Tab::Designers:
            s.designers = present;
            return;
        case Tab::Musicians:
            s.musicians = present;
            return;
        case Tab::Writers:
            s.writers = present;
            return;
        case Tab::Browser:
            s.browser = present;
            return;
        // Tabs without a source are ignored.
        default:
            return;
    }
}
