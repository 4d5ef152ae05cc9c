#pragma once

#include "platform/PersonSegmentation.h"

// No person-segmentation model ships with the system's packages in a form
// its image libraries can run, so the background blur reports itself
// unavailable.
class NoPersonSegmentation : public PersonSegmentation {
public:
    bool isAvailable() const override { return false; }
    QImage personMask(const QImage&) override { return {}; }
};
