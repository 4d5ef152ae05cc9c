/*
 * Each `share` call adds its files as one entry and succeeds, even while `serviceName` is empty.
 */
#pragma once

#include "platform/FileSharing.h"

class FakeFileSharing : public FileSharing {
public:
    QString serviceName() const override { return available ? name : QString(); }
    bool share(const QList<QUrl>& files) override {
        shared.append(files);
        return true;
    }

    bool available = true;
    QString name = "KDE Connect";
    QList<QList<QUrl>> shared;
};
