#pragma once

#include <QStringList>

// Runs one xdotool command line against the test's X server ("mousemove 10
// 20 mousedown 1"); a failure fails the test.
void xdotool(const QStringList& arguments);

// Types key combinations ("ctrl+alt+n", "XF86AudioMute") into the test's X
// server; a failure fails the test.
void typeKeys(const QStringList& keys);
