/*
 * Turns four stored settings into the rows and lines of the VAT and percent tool. The object has
 * no fields: a setter writes a setting, UserDefaults reports the key, the constructor's connection
 * emits changed, and the view then reads the getters, which parse and compute afresh. Parsing,
 * arithmetic and most formatting are left to OfficeCalc.
 */
#include "companions/writers/PercentPanelModel.h"

#include "companions/writers/OfficeCalc.h"
#include "companions/writers/OfficeClipboard.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

PercentPanelModel::PercentPanelModel(QObject* parent) : QObject(parent) {
    // The one place that emits changed; the setters and chooseRate rely on it. A further input
    // setting must be added to this test, or the view would keep showing old results for it.
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::officeVat.is(key) || Settings::officeAmount.is(key) ||
                    Settings::officeFrom.is(key) || Settings::officeTo.is(key))
                    emit changed();
            });
}

QString PercentPanelModel::amountText() const {
    return Settings::officeAmount.value();
}

void PercentPanelModel::setAmountText(const QString& text) {
    Settings::officeAmount.set(text);
}

QString PercentPanelModel::fromText() const {
    return Settings::officeFrom.value();
}

void PercentPanelModel::setFromText(const QString& text) {
    Settings::officeFrom.set(text);
}

QString PercentPanelModel::toText() const {
    return Settings::officeTo.value();
}

void PercentPanelModel::setToText(const QString& text) {
    Settings::officeTo.set(text);
}

// The selected rate is found by exact comparison, so a stored rate outside the list leaves no
// entry selected. The label shows whole percent: 23.0 becomes "23%".
QVariantList PercentPanelModel::rates() {
    const double chosen = Settings::officeVat.value();
    QVariantList list;
    for (const double rate : OfficeCalc::vatRates())
        list << QVariantMap{{"rate", rate},
                            {"label", QString::number(qint64(rate)) + u'%'},
                            {"selected", rate == chosen}};
    return list;
}

QVariantList PercentPanelModel::vatRows() {
    // Text that is not a number counts as 0, so the rows stay in place while the user is typing.
    const double amount = OfficeCalc::parseLooseNumber(Settings::officeAmount.value()).value_or(0);
    const OfficeCalc::Vat vat = OfficeCalc::vat(amount, Settings::officeVat.value());
    const auto row = [](const QString& title, const QString& value) {
        return QVariantMap{{"title", title}, {"value", value}};
    };
    // For 1000 at 23% the rows are 1230.00, 813.01 (1000 / 1.23) and 230.00. The net value is
    // optional because at −100% the divisor 1 + rate / 100 is 0; a text then takes its place.
    return {row(tr("Netto → brutto"), OfficeCalc::formatFixed2(vat.gross)),
            row(tr("Brutto → netto"),
                vat.net ? OfficeCalc::formatFixed2(*vat.net) : tr("brak przy −100%")),
            row(tr("Kwota VAT (od netto)"), OfficeCalc::formatFixed2(vat.vat))};
}

// Shared by changeLine and changeUp, so the figure and its direction come from the same number. An
// unreadable value counts as 0, here too.
double PercentPanelModel::change() {
    const double from = OfficeCalc::parseLooseNumber(Settings::officeFrom.value()).value_or(0);
    const double to = OfficeCalc::parseLooseNumber(Settings::officeTo.value()).value_or(0);
    return OfficeCalc::percentChange(from, to);
}

QString PercentPanelModel::changeLine() {
    return OfficeCalc::changeLine(change());
}

// No change at all counts as up.
bool PercentPanelModel::changeUp() {
    return change() >= 0;
}

// Passes on the texts as typed, not the parsed numbers that change() uses.
QString PercentPanelModel::explanation() {
    return OfficeCalc::changeExplanation(Settings::officeFrom.value(), Settings::officeTo.value());
}

void PercentPanelModel::chooseRate(double rate) {
    Settings::officeVat.set(rate);
}

void PercentPanelModel::copyResult(const QString& text) {
    OfficeClipboard::copy(text);
}
