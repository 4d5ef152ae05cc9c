/*
 * Maps each headphone model to its case name, its symbol and whether it has a single battery,
 * through one table indexed by the enumeration value.
 */
#include "activities/HeadphoneModel.h"

namespace {

struct ModelRow {
    const char* caseName;
    const char* symbol;
    bool singleBattery;
};

// In the order of the enumeration.
const ModelRow kRows[] = {
    {"airpods", "airpods", false},
    {"airpods3", "airpods.gen3", false},
    {"airpods4", "airpods.gen4", false},
    {"airpodsPro", "airpods.pro", false},
    {"airpodsMax", "airpods.max", true},
    {"beatsHeadphones", "beats.headphones", true},
    {"beatsEarphones", "beats.earphones", true},
    {"powerbeats", "beats.powerbeats", true},
    {"powerbeatsPro", "beats.powerbeats.pro", false},
    {"studioBuds", "beats.studiobuds", false},
    {"fitPro", "beats.fitpro", false},
    {"soloBuds", "beats.solobuds", false},
    {"genericHeadphones", "headphones", true},
    {"genericEarbuds", "earbuds", false},
    {"speaker", "hifispeaker.fill", true},
};

// The enumerator's value is the row index and is not range-checked: airpodsPro is 3 and reads the
// fourth row. A new enumerator needs its row at the same position, or later models read the wrong
// one.
const ModelRow& row(HeadphoneModel model) {
    return kRows[static_cast<int>(model)];
}

}  // namespace

namespace HeadphoneModels {

QString symbolName(HeadphoneModel model) {
    return QString::fromLatin1(row(model).symbol);
}

bool isSingleBattery(HeadphoneModel model) {
    return row(model).singleBattery;
}

QString caseName(HeadphoneModel model) {
    return QString::fromLatin1(row(model).caseName);
}

// The reverse of caseName: an exact, case-sensitive search whose row index is cast back to the
// model. An unknown or empty name gives none.
std::optional<HeadphoneModel> fromCaseName(const QString& name) {
    for (int i = 0; i < int(std::size(kRows)); ++i)
        if (name == QLatin1String(kRows[i].caseName)) return static_cast<HeadphoneModel>(i);
    return std::nullopt;
}

}  // namespace HeadphoneModels
