#pragma once

// The one signal by which the companion bridges and the full-screen watcher
// tell the application that the front application or its state changed: the
// notch windows then re-run their pinning and tab rules.
inline constexpr char frontChangedNotification[] = "Brimlet.finalCutFrontChanged";

void postFrontChanged();
