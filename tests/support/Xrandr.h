#pragma once

#include <QSize>
#include <QStringList>

// Changes the monitors of the test's X server (Xorg's dummy driver) as a
// user would with xrandr; a failure fails the test.
void xrandr(const QStringList& args);
// Lights `output` at a mode of `size`, placed as `placement` says
// ("--right-of", "DUMMY0"; "--same-as", "DUMMY1"; "--pos", "0x1080").
void addMonitor(const QString& output, QSize size, const QStringList& placement);
