/*
 * Keeps the numbers found in the copied cells and computes their statistics whenever the tiles are
 * read. countClipboard fills both the numbers and the cell count, and copyValue sends a shown
 * value back to the clipboard. One signal, changed, covers all three properties.
 */
#include "companions/writers/SheetStatsPanelModel.h"

#include "companions/writers/OfficeCalc.h"
#include "companions/writers/OfficeClipboard.h"

SheetStatsPanelModel::SheetStatsPanelModel(QObject* parent) : QObject(parent) {
    countClipboard();
}

QVariantList SheetStatsPanelModel::tiles() const {
    // Without numbers there is no average, median, minimum or maximum to show.
    if (m_numbers.isEmpty()) return {};
    const OfficeCalc::CellStatistics stats = OfficeCalc::cellStatistics(m_numbers);
    const auto tile = [](const QString& title, double value) {
        return QVariantMap{{"title", title}, {"value", OfficeCalc::formatDecimal(value)}};
    };
    return {tile(tr("Suma"), stats.sum), tile(tr("Średnia"), stats.average),
            tile(tr("Mediana"), stats.median), tile(tr("Min"), stats.min),
            tile(tr("Max"), stats.max)};
}

QString SheetStatsPanelModel::countText() const {
    return QString("%1 / %2").arg(m_numbers.size()).arg(m_cells);
}

// Both fields are set from the same split, so countText always compares numbers with the cells
// they came from. Text without a number still replaces the earlier result: the tiles go empty and
// the count starts with 0.
void SheetStatsPanelModel::countClipboard() {
    const auto text = OfficeClipboard::text();
    if (!text) return;
    const QStringList cells = OfficeCalc::splitCells(*text);
    m_cells = cells.size();
    m_numbers = OfficeCalc::cellNumbers(cells);
    emit changed();
}

// Does not recount, so the tiles go on describing the copied cells after the value has been put on
// the clipboard. The copied text is remembered until the next copy.
void SheetStatsPanelModel::copyValue(const QString& text) {
    OfficeClipboard::copy(text);
    m_copied = text;
    emit changed();
}
