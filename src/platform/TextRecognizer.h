#pragma once

#include <QImage>
#include <QString>
#include <memory>

// Reads the text in a picture. Recognition takes a while: call it off the
// main thread; calls from several threads may run at once.
class TextRecognizer {
public:
    virtual ~TextRecognizer() = default;
    static std::unique_ptr<TextRecognizer> createDefault();

    // The recognised lines in reading order joined by line feeds; empty when
    // the picture holds no text or recognition fails.
    virtual QString recognize(const QImage& image) const = 0;
};
