#pragma once

#include <QPointer>

#include "platform/ScreenCapture.h"

// Holds each request until the test answers it.
class FakeScreenCapture : public ScreenCapture {
public:
    void captureArea(QObject* context, std::function<void(std::optional<QString>)> done) override {
        ++areaRequests;
        m_area = {context, std::move(done)};
    }
    void pickColor(QObject* context, std::function<void(std::optional<QColor>)> done) override {
        m_color = {context, std::move(done)};
    }

    void answerArea(std::optional<QString> file) { answer(m_area, std::move(file)); }
    void answerColor(std::optional<QColor> color) { answer(m_color, std::move(color)); }

    int areaRequests = 0;

private:
    template <class T>
    struct Pending {
        QPointer<QObject> context;
        std::function<void(std::optional<T>)> done;
    };
    template <class T>
    static void answer(Pending<T>& pending, std::optional<T> value) {
        auto taken = std::exchange(pending, {});
        if (taken.context && taken.done) taken.done(std::move(value));
    }

    Pending<QString> m_area;
    Pending<QColor> m_color;
};
