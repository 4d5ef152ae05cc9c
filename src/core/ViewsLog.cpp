/*
 * Defines the lcViews category object that the header declares.
 */
#include "core/ViewsLog.h"

Q_LOGGING_CATEGORY(lcViews, "brimlet.views")
