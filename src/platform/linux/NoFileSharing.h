#pragma once

#include "platform/FileSharing.h"

// No desktop service here sends files to nearby devices the way the shelf
// expects, so sharing reports itself unavailable.
class NoFileSharing : public FileSharing {
public:
    bool isAvailable() const override { return false; }
    void share(const QList<QUrl>&) override {}
};
