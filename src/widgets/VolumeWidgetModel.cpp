/*
 * Hands the volume of the shared VolumeService to QML as a number, a symbol and a percentage, and
 * hands new values back. No copy is held here, so bindings follow when the service emits
 * volumeChanged.
 */
#include "widgets/VolumeWidgetModel.h"

#include <cmath>

#include "activities/VolumeService.h"

VolumeWidgetModel::VolumeWidgetModel(QObject* parent) : QObject(parent) {
    connect(&VolumeService::shared(), &VolumeService::volumeChanged, this,
            &VolumeWidgetModel::changed);
}

QString VolumeWidgetModel::percentText(float volume) {
    // The volume is a fraction, so 0.5 gives "50%"; nothing is clamped here.
    return QString::number(static_cast<int>(std::round(volume * 100.0f))) + '%';
}

double VolumeWidgetModel::volume() const {
    return VolumeService::shared().volume();
}

QString VolumeWidgetModel::symbol() const {
    return VolumeService::iconFor(VolumeService::shared().volume());
}

QString VolumeWidgetModel::percentText() const {
    return percentText(VolumeService::shared().volume());
}

void VolumeWidgetModel::setVolume(double volume) {
    VolumeService::shared().setVolume(static_cast<float>(volume));
}
