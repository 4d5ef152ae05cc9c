#pragma once

#include <QString>

// The application's version as the About window shows it, "0" when unknown.
QString appShortVersion();
