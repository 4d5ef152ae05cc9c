#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <memory>

// Sending files to a nearby device through the desktop's sending tool, which
// asks for the device itself.
class FileSharing {
public:
    virtual ~FileSharing() = default;
    static std::unique_ptr<FileSharing> createDefault();

    // What sends the files, as the button names it ("KDE Connect",
    // "Bluetooth"); empty where nothing here can send.
    virtual QString serviceName() const = 0;
    bool isAvailable() const { return !serviceName().isEmpty(); }
    // Hands these local files to the sending tool; false when it did not start.
    virtual bool share(const QList<QUrl>& files) = 0;
};
