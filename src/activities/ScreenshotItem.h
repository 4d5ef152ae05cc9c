#pragma once

#include <QImage>
#include <QUrl>

// Payload of a new-screenshot card. Items are the same screenshot when their
// files and counts are; the decoded image is not compared.
struct ScreenshotItem {
    QUrl url;
    QImage image;
    // Pictures of the burst the card stands for; the newest is the one shown.
    int count = 1;

    bool operator==(const ScreenshotItem& other) const {
        return url == other.url && count == other.count;
    }
};
