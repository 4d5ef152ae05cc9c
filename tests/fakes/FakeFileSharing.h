#pragma once

#include "platform/FileSharing.h"

class FakeFileSharing : public FileSharing {
public:
    bool isAvailable() const override { return available; }
    void share(const QList<QUrl>& files) override { shared.append(files); }

    bool available = true;
    QList<QList<QUrl>> shared;
};
