/*
 * Defines the logging category that the header declares for other code.
 */
#include "core/AppLog.h"

Q_LOGGING_CATEGORY(lcApp, "brimlet.app")
