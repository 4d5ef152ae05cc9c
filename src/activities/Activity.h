#pragma once

#include <QColor>
#include <QString>
#include <QUuid>
#include <optional>

#include "activities/DeviceInfo.h"
#include "activities/DriveInfo.h"
#include "activities/ExportItem.h"
#include "activities/HeadphoneInfo.h"
#include "activities/HeadphoneModel.h"
#include "activities/ScreenshotItem.h"

// A short notice that the collapsed notch shows for a few seconds. Every
// record gets a fresh id when it is built; copies keep it.
class Activity {
public:
    Activity() = default;
    Activity(QString icon, QString title, QString value, QColor tint);

    QUuid id() const { return m_id; }

    QString icon;
    QString title;
    QString value;
    QColor tint;
    std::optional<float> level;  // 0…1, shown as a gauge
    std::optional<HeadphoneInfo> headphones;
    std::optional<DriveInfo> drive;
    std::optional<DeviceInfo> device;
    std::optional<ScreenshotItem> screenshot;
    std::optional<ExportItem> exportItem;
    std::optional<HeadphoneModel> listening;
    bool connected = true;

    // Field by field in declaration order, id first: two records built
    // apart always differ. A NaN level never equals anything.
    bool isEqual(const Activity& other) const;
    bool operator==(const Activity& other) const { return isEqual(other); }

    // A plain notice: text and icon only, no payload and no level.
    bool isPlain() const;

private:
    QUuid m_id = QUuid::createUuid();
};
