#pragma once

#include "core/NotchTab.h"

// The width of each side part of a companion tab's mini bar beside the
// cut-out. `wideWriters`: the writers' document or slides mode; `reactions`:
// the browser shows the open reactions bar of its social site.
double earWidth(NotchTab::Tab tab, bool wideWriters, bool reactions);
