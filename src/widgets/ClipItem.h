#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QUrl>
#include <QUuid>

// One entry of the clipboard history: a text, image data read from the
// pasteboard, or a copied image file. Entries are told apart by id alone and
// never change once made.
struct ClipItem {
    enum class Kind { ImageFile, ImageData, Text };

    QUuid id;
    QString text;      // the copied text as read; an image file's name; empty for image data
    QDateTime date;    // when it was copied
    QImage thumbnail;  // the preview of an image; null for a text
    QUrl fileURL;      // the copied image file
    QByteArray imageData;
    QString imageType;       // the MIME type imageData was read under
    bool shortened = false;  // the copied text was longer: only its beginning is held

    static ClipItem fromText(const QString& text, const QDateTime& date, bool shortened = false) {
        return {QUuid::createUuid(), text, date, {}, {}, {}, {}, shortened};
    }

    Kind kind() const {
        if (!fileURL.isEmpty()) return Kind::ImageFile;
        if (!imageData.isEmpty()) return Kind::ImageData;
        return Kind::Text;
    }

    bool operator==(const ClipItem& other) const { return id == other.id; }
};
