#pragma once

#include <QString>

// The weather application a tap on the forecast opens: the sibling weather
// application through its URL when it is installed, else the desktop's own
// (GNOME Weather, else KDE's KWeather).
bool hasWeatherApp();
// Opens it; false when none is installed.
bool openWeatherApp();
// What to install where none is, in Polish.
QString missingWeatherAppHelp();
