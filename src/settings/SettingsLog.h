#pragma once

#include <QLoggingCategory>

// Messages of the settings: category "brimlet.settings".
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
