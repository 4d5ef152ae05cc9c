/*
 * Returns one preset text for every picture and keeps the last picture seen, both under a mutex
 * the test can also lock.
 */
#pragma once

#include <QMutex>

#include "platform/TextRecognizer.h"

class FakeTextRecognizer : public TextRecognizer {
public:
    QString recognize(const QImage& image) const override {
        QMutexLocker lock(&mutex);
        seen = image;
        return text;
    }

    mutable QMutex mutex;
    QString text;  // what every picture reads as
    mutable QImage seen;
};
