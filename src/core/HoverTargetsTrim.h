#pragma once

#include <QtGlobal>

class QQuickWindow;

// While the pointer rests over a window whose items move, Qt hands the hover
// to the pointer handlers under it again at every frame, and each handler
// adds itself to the primary pointing device's list of the delivery's
// targets, which only the device's next pointer event empties. A pointer
// left over the open notch for an hour leaves a list of millions of entries,
// and emptied, the list keeps its memory: the process grows by its longest
// rest (Qt 6.4). A followed window empties the list after
// each frame's hover, so it holds one frame's handlers at most.
namespace HoverTargetsTrim {

void follow(QQuickWindow* window);
// How many handlers the primary pointing device's list holds.
qsizetype heldTargets();

}  // namespace HoverTargetsTrim
