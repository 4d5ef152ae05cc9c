// Costs of today's holiday: the notch asks for it on every redraw, so the
// cached answer must stay a settings lookup; the date rules behind it run
// once a day per country and read other calendars through ICU.
#include <benchmark/benchmark.h>

#include "fakes/FakePlatform.h"
#include "notch/Holiday.h"
#include "platform/UserDefaults.h"

static void BM_HolidayCurrentCached(benchmark::State& state) {
    FakePlatform platform;
    platform.defaults.setValue("countryCode", "CN");
    Holiday::current();
    for (auto _ : state) benchmark::DoNotOptimize(Holiday::current());
}
BENCHMARK(BM_HolidayCurrentCached);

static void BM_HolidayForDate(benchmark::State& state) {
    static const char* countries[] = {"PL", "SA", "IL", "CN"};
    const QString country = countries[state.range(0)];
    state.SetLabel(country.toStdString());
    const QDateTime date(QDate(2026, 8, 20), QTime(12, 0));
    for (auto _ : state) benchmark::DoNotOptimize(Holiday::forDate(date, country));
}
BENCHMARK(BM_HolidayForDate)->DenseRange(0, 3);

BENCHMARK_MAIN();
