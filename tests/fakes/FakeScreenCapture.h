/*
 * Three slots, one for each kind of request, hold the callback and a guarded pointer to its
 * context object. A new request overwrites what its slot held, and the matching answer call
 * empties the slot and runs the callback on the test's own stack.
 */
#pragma once

#include <QPointer>

#include "platform/ScreenCapture.h"

// Holds each request until the test answers it.
class FakeScreenCapture : public ScreenCapture {
public:
    void captureArea(QObject* context, std::function<void(AreaCapture)> done) override {
        ++areaRequests;
        m_area = {context, std::move(done)};
    }
    void captureAreaPicture(QObject* context, std::function<void(AreaPicture)> done) override {
        ++pictureRequests;
        m_picture = {context, std::move(done)};
    }
    void pickColor(QObject* context, std::function<void(std::optional<QColor>)> done) override {
        m_color = {context, std::move(done)};
    }

    void answerArea(std::optional<QString> file, QString unavailable = {}) {
        // The slot is emptied before the callback runs, so a callback that asks for another
        // capture finds a free slot and its new request is kept.
        auto taken = std::exchange(m_area, {});
        // The context is null once its object is destroyed, and then the answer is dropped. A
        // second answer without a new request finds an empty slot and does nothing.
        if (taken.context && taken.done) taken.done({std::move(file), std::move(unavailable)});
    }
    void answerPicture(QImage image, QString unavailable = {}) {
        auto taken = std::exchange(m_picture, {});
        if (taken.context && taken.done) taken.done({std::move(image), std::move(unavailable)});
    }
    void answerColor(std::optional<QColor> color) { answer(m_color, std::move(color)); }

    int areaRequests = 0;
    int pictureRequests = 0;

private:
    template <class T>
    struct Pending {
        QPointer<QObject> context;
        std::function<void(T)> done;
    };
    template <class T>
    static void answer(Pending<std::optional<T>>& pending, std::optional<T> value) {
        auto taken = std::exchange(pending, {});
        if (taken.context && taken.done) taken.done(std::move(value));
    }

    Pending<AreaCapture> m_area;
    Pending<AreaPicture> m_picture;
    Pending<std::optional<QColor>> m_color;
};
