#pragma once

#include <QString>
#include <optional>

#include "activities/HeadphoneModel.h"

// Payload of a headphone or speaker card. An absent level means none was
// reported; it is never stored as 0.
struct HeadphoneInfo {
    QString name;
    HeadphoneModel model = HeadphoneModel::genericHeadphones;
    std::optional<int> left;
    std::optional<int> right;
    std::optional<int> chargingCase;
    std::optional<int> main;
    std::optional<QString> minorType;

    bool operator==(const HeadphoneInfo&) const = default;
};
