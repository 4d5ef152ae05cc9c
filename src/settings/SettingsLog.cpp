/*
 * Defines the logging category that the header declares, once for the program.
 */
#include "settings/SettingsLog.h"

Q_LOGGING_CATEGORY(lcSettings, "brimlet.settings")
