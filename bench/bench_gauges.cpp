// Costs of drawing the gauges. The liquid tank is painted again at every
// frame while it shows, so one frame must stay far below a frame's time; the
// card graphics are painted once per change of a reading.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "fakes/FakePlatform.h"
#include "widgets/GaugeGraphicItem.h"
#include "widgets/GaugeStyle.h"
#include "widgets/LiquidLayerView.h"

static void BM_LiquidFrame(benchmark::State& state) {
    FakePlatform platform;
    LiquidLayerView tank;
    tank.setSize({56, 118});
    tank.setLevel(0.42);
    QImage image(56, 118, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        platform.clock.advance(1.0 / 60);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        tank.paint(&painter);
    }
}
BENCHMARK(BM_LiquidFrame);

static void BM_GaugeGraphic(benchmark::State& state) {
    FakePlatform platform;
    const auto style = GaugeStyle::allCases()[state.range(0)];
    state.SetLabel(GaugeStyle::rawValue(style).toStdString());
    GaugeGraphicItem graphic;
    graphic.setSize({72, 96});
    graphic.setStyle(GaugeStyle::rawValue(style));
    graphic.setColor(Qt::green);
    graphic.setNumber("42");
    graphic.setFraction(0.42);
    QImage image(72, 96, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        graphic.paint(&painter);
    }
}
BENCHMARK(BM_GaugeGraphic)->DenseRange(1, 5);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts for the digital number
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
