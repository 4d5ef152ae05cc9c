// A calendar card writes its dates through ICU, a few skeletons over and
// over, each time it draws.
#include <benchmark/benchmark.h>

#include "core/IcuCalendar.h"

static void BM_IcuCalendarFormat(benchmark::State& state) {
    const QDateTime when(QDate(2026, 12, 16), QTime(17, 6));
    const QLocale locale("pl_PL");
    for (auto _ : state)
        benchmark::DoNotOptimize(IcuCalendar::format(when, QStringLiteral("EEEEdMMMMy"), locale));
}
BENCHMARK(BM_IcuCalendarFormat);

BENCHMARK_MAIN();
