#pragma once

#include <QSGRendererInterface>
#include <optional>

#include "support/LayoutTable.h"

namespace layout {

// Every QML file of the module has its row in the table, and every row its
// file.
void expectEveryViewHasARow();
// Shows every scene of `place` on every screen, on the scene graph the
// binary runs, scrolls each of its scrollers through its content, and fails
// for each fault the layout check finds, for a notch wider than its screen,
// for each view of the table's rows of `place` that no scene showed, and for
// each shown view without a row. With a backdrop other than the quiet one,
// only the notch's own scenes show, with the backdrop around them. With
// `api`, each view must be drawn by it.
void expectScenesFit(Place place, Backdrop backdrop = Backdrop::Quiet,
                     std::optional<QSGRendererInterface::GraphicsApi> api = {});

}  // namespace layout
