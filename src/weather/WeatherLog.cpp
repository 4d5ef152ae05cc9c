/*
 * Defines the one logging category that the weather messages share.
 */
#include "weather/WeatherLog.h"

Q_LOGGING_CATEGORY(lcWeather, "brimlet.weather")
