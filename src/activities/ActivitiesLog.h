#pragma once

#include <QLoggingCategory>

// Messages of the live activities and their services: category "brimlet.activities".
Q_DECLARE_LOGGING_CATEGORY(lcActivities)
