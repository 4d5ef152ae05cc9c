#pragma once

#include "core/NotchTab.h"

// Which tabs whose source may be missing have it now: the drive monitor
// reports whether drives are present, each companion bridge whether its
// application runs. Main thread only; gone with the services.
class TabSources {
public:
    static const NotchTab::Sources& current();
    // `tab` is drives or a companion tab; any other tab has no source.
    static void setPresent(NotchTab::Tab tab, bool present);
};
