#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// The bytes of a plain image of `size` in a file format ("PNG", "TIFF" …), as
// an application would put it on the pasteboard; empty when Qt cannot write
// the format.
inline QByteArray encodedImage(QSize size, const char* format, QColor fill = Qt::darkCyan) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
