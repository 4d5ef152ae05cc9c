#pragma once

#include <QList>
#include <QPainter>
#include <QSizeF>

#include "calendar/CalendarSkin.h"

// Paints a sheet of the tear-off calendar in a skin, in two passes around
// the page's content: under it the shadow, the paper, the skin's decoration
// and the grain; over it the ageing, the stub of the sheet torn off above,
// the edge highlight and the curled corner. The painter's origin is the
// sheet's top-left corner; the shadow reaches a few points beyond it.
namespace CalendarPaperPainter {

using Skin = CalendarSkin::Kind;

// How far the shadow reaches beyond the sheet on every side.
constexpr double kShadowMargin = 6;

void paintUnder(QPainter& painter, Skin skin, const QSizeF& size);
void paintOver(QPainter& painter, Skin skin, const QSizeF& size);
// The skin's own drawing on the paper colour, filling the page.
void paintDecoration(QPainter& painter, Skin skin, const QSizeF& size);

// One row of the newspaper's column bars: both bars of a row are equally long.
struct NewspaperRow {
    double y;
    double length;
};
QList<NewspaperRow> newspaperRows(const QSizeF& size);
// Heights of the notebook's ruled lines.
QList<double> notebookRules(double height);

}  // namespace CalendarPaperPainter
