#include <benchmark/benchmark.h>

#include <QList>
#include <QUuid>

#include "widgets/TodoItem.h"

// A stored to-do list of N items, as read at every start (off the main
// thread) and written after every change (on it).
namespace {

QList<TodoItem> todos(qsizetype count) {
    QList<TodoItem> items;
    for (qsizetype i = 0; i < count; ++i)
        items.append(
            {QUuid::createUuid(),
             QStringLiteral("Zadanie numer %1: oddzwonić do serwisu w sprawie faktury").arg(i + 1),
             i % 7 == 3});
    return items;
}

}  // namespace

static void BM_TodoListDecode(benchmark::State& state) {
    const QByteArray data = TodoItem::encode(todos(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(TodoItem::decode(data));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = double(data.size());
}
BENCHMARK(BM_TodoListDecode)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

static void BM_TodoListEncode(benchmark::State& state) {
    const QList<TodoItem> items = todos(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(TodoItem::encode(items));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TodoListEncode)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
