#pragma once

#include <QStringList>

// Types key combinations ("ctrl+alt+n", "XF86AudioMute") into the test's X
// server; a failure fails the test.
void typeKeys(const QStringList& keys);
