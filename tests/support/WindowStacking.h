#pragma once

#include <vector>

// The stacking of the windows on the test's X server.
namespace WindowStacking {

// The children of the root window, bottom first.
std::vector<unsigned long> order();
// The child of the root that holds `window`: the frame a reparenting window
// manager put around it; 0 once the window is gone.
unsigned long topLevelOf(unsigned long window);
// `upper` (or the frame around it) lies above `lower`.
bool isAbove(unsigned long upper, unsigned long lower);

}  // namespace WindowStacking
