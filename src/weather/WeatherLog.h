#pragma once

#include <QLoggingCategory>

// Messages of the weather service and views: category "brimlet.weather".
Q_DECLARE_LOGGING_CATEGORY(lcWeather)
