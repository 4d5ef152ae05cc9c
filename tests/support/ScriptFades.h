#pragma once

#include <QSGRendererInterface>

// The prompter tab of the open notch on a plain screen, reading a long
// script: its text shows faint near the reading area's top and foot and
// bright in its middle, and it paints nothing outside the area. Fails
// unless the notch is drawn by `api`.
void expectScriptFadesAtBothEnds(QSGRendererInterface::GraphicsApi api);
