#pragma once

#include <QString>

// Asks the application to tear down and rebuild every notch window (posted
// by the settings after the cut-out style changes).
inline const QString rebuildWindowsNotification = QStringLiteral("BrimletRebuildWindows");
