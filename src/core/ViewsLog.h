#pragma once

#include <QLoggingCategory>

// Messages of the notch views and their models: category "brimlet.views".
Q_DECLARE_LOGGING_CATEGORY(lcViews)
