// The yardstick of `make perf`: a plain Qt Quick window of the notch panel's
// size whose one rectangle, across its whole area, fades in over and over,
// so the panel's figures read as ratios on any machine.
//
//     perf_reference [WIDTH HEIGHT [FRAMES_A_SECOND]]
//
// Without a rate an endless NumberAnimation fades it, drawn at the screen's
// refresh; with one, a timer of its own steps the fade that many times a
// second, so each step draws one frame: what any window of this size costs
// at that rate on the renderer in use.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The fade of the animation: from 0.4 to 1 over 2 s, then again.
constexpr double kFrom = 0.4;
constexpr double kTo = 1;
constexpr double kPeriod = 2;

// Steps `target`'s opacity `rate` times a second. Each step is timed from
// the start, so that the rate holds although a timer counts whole
// milliseconds.
class FadeStepper : public QObject {
public:
    FadeStepper(QObject* target, double rate) : m_target(target), m_interval(1000 / rate) {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &FadeStepper::step);
        m_clock.start();
        step();
    }

private:
    void step() {
        const double elapsed = double(m_clock.nsecsElapsed()) / 1e6;
        const double phase = std::fmod(elapsed / 1000, kPeriod) / kPeriod;
        m_target->setProperty("opacity", kFrom + (kTo - kFrom) * phase);
        ++m_steps;
        const double next = m_steps * m_interval - elapsed;
        m_timer.start(std::max(0, int(std::lround(next))));
    }

    QObject* m_target;
    double m_interval;  // milliseconds
    QTimer m_timer;
    QElapsedTimer m_clock;
    long m_steps = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int width = args.size() > 1 ? args[1].toInt() : 1284;
    const int height = args.size() > 2 ? args[2].toInt() : 360;
    const double rate = args.size() > 3 ? args[3].toDouble() : 0;
    if (args.size() > 3 && !(rate > 0)) {
        qWarning("perf_reference: the rate must be a number of frames a second above 0");
        return 2;
    }

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QByteArrayLiteral(R"(
import QtQuick
Window {
    id: window
    flags: Qt.FramelessWindowHint
    color: "transparent"
    visible: true
    property bool animated: true
    Rectangle {
        objectName: "fade"
        width: parent.width
        height: parent.height
        radius: 24
        color: "black"
        opacity: 0.4
        NumberAnimation on opacity {
            running: window.animated
            from: 0.4; to: 1; duration: 2000; loops: Animation.Infinite
        }
    }
}
)"),
                      QUrl());
    std::unique_ptr<QObject> window(
        component.createWithInitialProperties({{"animated", rate <= 0}}));
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    if (!quick) {
        qWarning("%s", qPrintable(component.errorString()));
        return 1;
    }
    quick->setGeometry(0, 0, width, height);
    std::unique_ptr<FadeStepper> stepper;
    if (rate > 0) {
        auto* fade = quick->findChild<QObject*>("fade");
        if (!fade) return 1;
        stepper = std::make_unique<FadeStepper>(fade, rate);
    }
    return app.exec();
}
