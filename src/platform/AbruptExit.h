#pragma once

#include <functional>

// The X server going away (a logout that ends Xorg) ends the process from
// inside the windowing libraries: Xlib's I/O error handler and Qt's xcb
// plug-in both call exit(). No signal comes and the event loop never
// returns, so what the application writes at quit is armed here to run on
// that path instead. It runs once, on the main thread: an exit begun on
// another thread hands it over there and waits for it a few seconds.
namespace AbruptExit {

// Arms `lastWrites`; an empty function disarms it (before an orderly quit
// tears down what it uses).
void setLastWrites(std::function<void()> lastWrites);

}  // namespace AbruptExit
