/*
 * Turns a constant table into a list of maps for QML and puts a clicked formula on the pasteboard.
 * The last formula copied is kept in m_copied, so the view can mark it.
 */
#include "companions/writers/FormulasPanelModel.h"

#include "companions/writers/OfficeClipboard.h"

namespace {

struct Formula {
    const char* name;
    const char* formula;
    const char* title;
};

// Plain UTF-8 literals; those with quotation marks inside are raw strings.
constexpr Formula kFormulas[] = {
    {"SUM", "=SUM(A1:A10)", "Suma zakresu"},
    {"AVERAGE", "=AVERAGE(A1:A10)", "Średnia"},
    {"IF", R"(=IF(A1>100,"Tak","Nie"))", "Warunek"},
    {"VLOOKUP", "=VLOOKUP(A2,D:E,2,FALSE)", "Wyszukaj w tabeli"},
    {"XLOOKUP", "=XLOOKUP(A2,D:D,E:E)", "Nowsze wyszukiwanie"},
    {"COUNTIF", R"(=COUNTIF(A:A,">0"))", "Policz spełniające"},
    {"SUMIF", R"(=SUMIF(A:A,"Tak",B:B))", "Suma warunkowa"},
    {"ROUND", "=ROUND(A1,2)", "Zaokrąglenie"},
    {"TODAY", "=TODAY()", "Dzisiejsza data"},
    {"CONCAT", R"(=CONCAT(A1," ",B1))", "Połącz tekst"},
    {"TEXT", R"(=TEXT(A1,"0.00 zł"))", "Format liczby"},
    {"IFERROR", "=IFERROR(A1/B1,0)", "Bez błędów #DZIEL"},
};

}  // namespace

QVariantList FormulasPanelModel::formulas() {
    QVariantList list;
    // Titles are translated on each call, not when the table is built.
    for (const Formula& formula : kFormulas)
        list << QVariantMap{{"name", formula.name},
                            {"formula", QString::fromUtf8(formula.formula)},
                            {"title", tr(formula.title)}};
    return list;
}

void FormulasPanelModel::copyFormula(const QString& formula) {
    OfficeClipboard::copy(formula);
    m_copied = formula;
    // Sent even when the same formula is copied again, so the view can confirm each click.
    emit copiedChanged();
}
