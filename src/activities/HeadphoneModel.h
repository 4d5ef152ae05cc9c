#pragma once

#include <QString>
#include <optional>

// The recognised headphone and speaker models.
enum class HeadphoneModel {
    airpods,
    airpods3,
    airpods4,
    airpodsPro,
    airpodsMax,
    beatsHeadphones,
    beatsEarphones,
    powerbeats,
    powerbeatsPro,
    studioBuds,
    fitPro,
    soloBuds,
    genericHeadphones,
    genericEarbuds,
    speaker
};

namespace HeadphoneModels {
QString symbolName(HeadphoneModel model);
// The model reports one battery (`HeadphoneInfo::main`), not left, right and case.
bool isSingleBattery(HeadphoneModel model);
// The case name, as written to logs and handed to views.
QString caseName(HeadphoneModel model);
std::optional<HeadphoneModel> fromCaseName(const QString& name);
}  // namespace HeadphoneModels
