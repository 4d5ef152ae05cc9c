#pragma once

#include <QLoggingCategory>

// Messages of the platform layer (settings file, back ends): category "brimlet.platform".
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
