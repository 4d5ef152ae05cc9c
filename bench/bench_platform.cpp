// Costs of the platform calls that the 30-per-second notch loop makes on
// every tick: settings reads and in-process notifications.
#include <benchmark/benchmark.h>

#include <QObject>

#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

static void BM_UserDefaultsIsOn(benchmark::State& state) {
    UserDefaults defaults;
    defaults.registerDefaults({{"openOnHover", true}});
    // Fills the store with 200 other keys, key.0 to key.199, before timing starts, so the read is
    // not measured on a nearly empty one.
    for (int i = 0; i < 200; ++i) defaults.setValue(QString("key.%1").arg(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(defaults.isOn("openOnHover"));
}
BENCHMARK(BM_UserDefaultsIsOn);

static void BM_NotificationPost(benchmark::State& state) {
    NotificationCenter center;
    QObject context;
    int calls = 0;
    // Odd indexes observe the posted name and even ones another, so half the observers match: 2 of
    // 4, or 32 of 64.
    for (int i = 0; i < state.range(0); ++i)
        center.addObserver(i % 2 ? "Brimlet.tabChanged" : "Other", &context,
                           [&](const Notification&) { ++calls; });
    for (auto _ : state) center.post("Brimlet.tabChanged");
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_NotificationPost)->Arg(4)->Arg(64);

BENCHMARK_MAIN();
