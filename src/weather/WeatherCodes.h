#pragma once

#include <QString>

// The WMO weather interpretation codes as the views show them.
namespace WeatherCodes {

// The system symbol name of a code; only codes 0–2 look different at night.
QString weatherSymbol(qint64 code, bool isDay);
// The Polish description of a code.
QString weatherDescription(qint64 code);

}  // namespace WeatherCodes
