#pragma once

#include <QSGRendererInterface>
#include <optional>

#include "support/LayoutTable.h"

namespace layout {

// Every QML file of the module has its row in the table, and every row its
// file.
void expectEveryViewHasARow();
// Shows every scene of `place` on every screen, on the scene graph the
// binary runs, and fails for each fault the layout check finds, for each
// view of the table's rows of `place` that no scene showed, and for each
// shown view without a row. With `api`, each view must be drawn by it.
void expectScenesFit(Place place, std::optional<QSGRendererInterface::GraphicsApi> api = {});

}  // namespace layout
