#pragma once

#include <QDateTime>
#include <optional>

#include "companions/editors/ExportWatcher.h"

// The designers' card of an image export that has just finished.
namespace FreshImageExport {

inline constexpr double kFreshFor = 15;

// The newest export, when it is an image (it has a pixel size) that
// finished less than 15 s before `now`; an older image behind a newer video
// or audio export is never shown.
std::optional<ExportWatcher::Export> latest(const QList<ExportWatcher::Export>& recent,
                                            const QDateTime& now);

}  // namespace FreshImageExport
