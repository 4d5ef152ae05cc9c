#pragma once

#include <QString>

// Set in the environment of an instance started to take over from this one:
// it waits a few seconds for this one's single-instance lock.
inline constexpr const char* kRelaunchVariable = "BRIMLET_RELAUNCH";

// Starts `executable` (this program unless given) as a new instance a second
// from now, through /bin/sh, without waiting for it. False when it could not
// be started.
bool startNewInstance(const QString& executable = {});
