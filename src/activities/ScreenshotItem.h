#pragma once

#include <QImage>
#include <QUrl>

// Payload of a new-screenshot card. Items are the same screenshot when their
// files are; the decoded image is not compared.
struct ScreenshotItem {
    QUrl url;
    QImage image;

    bool operator==(const ScreenshotItem& other) const { return url == other.url; }
};
