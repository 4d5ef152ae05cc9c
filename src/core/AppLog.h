#pragma once

#include <QLoggingCategory>

// Messages of the application shell (start-up, login item, updates): category "brimlet.app".
Q_DECLARE_LOGGING_CATEGORY(lcApp)
