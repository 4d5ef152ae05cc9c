#pragma once

#include <Qt>

// The flags of a titled window of the application (the release notes, the
// about window, a reminder lead of the user's own): closable, and not kept
// above other windows. The window manager stacks a window kept above with
// the notch panels, which stay above every window, and raises it over them
// whenever it takes the keyboard. Opened, such a window comes to the front.
inline constexpr Qt::WindowFlags kTitledWindowFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
