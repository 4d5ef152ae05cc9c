#pragma once

#include <QList>
#include <QUrl>
#include <memory>

// Sending files to a nearby device through the system's sharing service.
class FileSharing {
public:
    virtual ~FileSharing() = default;
    static std::unique_ptr<FileSharing> createDefault();

    virtual bool isAvailable() const = 0;
    // Shows the system's sheet for sending these files.
    virtual void share(const QList<QUrl>& files) = 0;
};
