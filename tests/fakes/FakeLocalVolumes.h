#pragma once

#include "platform/LocalVolumes.h"

// Lists the volumes the test sets.
class FakeLocalVolumes : public LocalVolumes {
public:
    QList<LocalVolume> volumes;
    QList<LocalVolume> list() override { return volumes; }
};
