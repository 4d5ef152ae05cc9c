// Time from a new screenshot in a watched folder to its card, on an empty
// folder and on one where 10,000 other pictures were made since the watcher
// started (a program exporting frames into the Pictures folder): a change of
// the folder must cost work in proportion to what changed, so the full
// folder's time is given as a share of the empty one's. The screenshot
// tool's own test of what is a screenshot runs, as on the desktop; the
// watcher's waits run on a fake clock, stepped as soon as it waits, so what
// is measured is the watcher's own work and its hand-offs between threads.
// The two folders take turns, a watcher of its own each, so that both see
// the same load of the machine.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "activities/ActivityCenter.h"
#include "activities/ScreenshotWatcher.h"
#include "fakes/FakePlatform.h"
#include "platform/Platform.h"
#include "platform/ScreenshotMark.h"

namespace {

constexpr int kOtherPictures = 10000;
constexpr int kRounds = 4;
constexpr int kShotsPerRound = 25;
// Longer than a card shows: the one before is gone.
constexpr double kPastCard = 9;

// A watcher on one folder, started at `since`: every picture made in the
// folder after that is new to it.
class Watcher {
public:
    Watcher(const QString& folder, const QDateTime& since) : m_folder(folder) {
        Platform::install(ScreenshotMark::createDefault());
        m_platform.screenshots.folders = {folder};
        m_platform.screenshots.controls = false;
        m_platform.clock.setNow(since);
        ScreenshotWatcher::shared().start();
        // The watcher works through a serial queue, in the order of the
        // folder's events: once a first card shows, whatever came before it
        // is done.
        shotToCard();
    }

    // Seconds from writing a new screenshot to its card.
    double shotToCard() {
        m_platform.clock.advance(kPastCard);
        m_platform.clock.setNow(QDateTime::currentDateTime());
        static int shots = 0;
        const QString name = QString("Zrzut ekranu z 2026-12-24 18-41-07 (%1).png").arg(++shots);
        m_shots << name;
        QImage image(320, 200, QImage::Format_RGB32);
        image.fill(Qt::red);
        QElapsedTimer timer;
        timer.start();
        image.save(QDir(m_folder).filePath(name));
        for (;;) {
            QCoreApplication::processEvents();
            if (shown(name)) break;
            // The watcher waits on its clock: step it at once.
            if (m_platform.clock.activeTimerCount() > 0)
                m_platform.clock.advance(0.1);
            else
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return timer.nsecsElapsed() / 1e9;
    }

    // The screenshots made, removed: the next watcher would find them new.
    ~Watcher() {
        for (const QString& name : m_shots) QDir(m_folder).remove(name);
    }

private:
    static bool shown(const QString& name) {
        const auto& current = ActivityCenter::shared().current();
        return current && current->title == name;
    }

    QString m_folder;
    QStringList m_shots;
    FakePlatform m_platform;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_ScreenshotToCard(benchmark::State& state) {
    // A second before the pictures are made: they are all new to the watchers.
    const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
    QTemporaryDir empty;
    QTemporaryDir full;
    QImage frame(8, 4, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    for (int i = 0; i < kOtherPictures; ++i)
        frame.save(full.filePath(QString("klatka-%1.png").arg(i, 5, 10, QChar('0'))));
    std::vector<double> onEmpty, onFull;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            {
                Watcher watcher(empty.path(), since);
                for (int shot = 0; shot < kShotsPerRound; ++shot)
                    onEmpty.push_back(watcher.shotToCard());
            }
            Watcher watcher(full.path(), since);
            for (int shot = 0; shot < kShotsPerRound; ++shot)
                onFull.push_back(watcher.shotToCard());
        }
        state.SetIterationTime(median(onFull));
    }
    state.counters["empty_ms"] = median(onEmpty) * 1000;
    state.counters["full_ms"] = median(onFull) * 1000;
    state.counters["full_vs_empty"] = median(onFull) / median(onEmpty);
}
BENCHMARK(BM_ScreenshotToCard)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
