// Copy throughput of the send engine against `cp -r` on the same tree of
// many small and a few large files, in one run: both copy the tree into a
// fresh folder on the same file system; the counters give bytes per second
// and the engine's share of cp's rate.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include "platform/linux/PosixFileOperations.h"
#include "send/SendTransfer.h"
#include "send/TransferContext.h"

namespace {

constexpr int kSmallFiles = 2000;
constexpr int kLargeFiles = 4;
constexpr qint64 kLargeSize = 64 << 20;

qint64 makeTree(const QString& root) {
    qint64 total = 0;
    for (int i = 0; i < kSmallFiles; ++i) {
        const QString folder = QString("%1/drzewo/d%2").arg(root).arg(i / 100);
        QDir().mkpath(folder);
        QFile file(QString("%1/f%2.txt").arg(folder).arg(i));
        file.open(QIODevice::WriteOnly);
        const QByteArray bytes(1000 + (i * 37) % 8000, char('a' + i % 26));
        total += file.write(bytes);
    }
    const QByteArray chunk(1 << 20, 'x');
    for (int i = 0; i < kLargeFiles; ++i) {
        QFile file(QString("%1/drzewo/duzy%2.bin").arg(root).arg(i));
        file.open(QIODevice::WriteOnly);
        for (qint64 written = 0; written < kLargeSize; written += chunk.size())
            total += file.write(chunk);
    }
    return total;
}

double engineSeconds(const QString& root, int run) {
    const QString target = QString("%1/silnik%2").arg(root).arg(run);
    QDir().mkpath(target);
    PosixFileOperations fs;
    TransferContext context([] { return 0.0; });
    QElapsedTimer timer;
    timer.start();
    SendTransfer(fs, context)
        .run({QUrl::fromLocalFile(root + "/drzewo")},
             {QUuid::createUuid(), "cel", target, {}, false, false}, false);
    const double seconds = timer.nsecsElapsed() / 1e9;
    QDir(target).removeRecursively();
    return seconds;
}

double cpSeconds(const QString& root, int run) {
    const QString target = QString("%1/cp%2").arg(root).arg(run);
    QDir().mkpath(target);
    QElapsedTimer timer;
    timer.start();
    QProcess::execute("cp", {"-r", root + "/drzewo", target + "/"});
    const double seconds = timer.nsecsElapsed() / 1e9;
    QDir(target).removeRecursively();
    return seconds;
}

void BM_SendCopyAgainstCp(benchmark::State& state) {
    QTemporaryDir root(QDir::currentPath() + "/bench-send-XXXXXX");
    const qint64 bytes = makeTree(root.path());
    double engine = 0, cp = 0;
    int run = 0;
    for (auto _ : state) {
        // Alternated, so that cache and disk state favour neither.
        cp += cpSeconds(root.path(), run);
        engine += engineSeconds(root.path(), run);
        state.SetIterationTime(engine / (run + 1));
        ++run;
    }
    state.counters["engine_MBps"] = bytes * run / engine / 1e6;
    state.counters["cp_MBps"] = bytes * run / cp / 1e6;
    state.counters["engine_vs_cp"] = cp / engine;
}
BENCHMARK(BM_SendCopyAgainstCp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
