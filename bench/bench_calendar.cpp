#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/IcuCalendar.h"
#include "platform/linux/IcsCalendarFolder.h"

// A calendar card writes its dates through ICU, a few skeletons over and
// over, each time it draws.
static void BM_IcuCalendarFormat(benchmark::State& state) {
    const QDateTime when(QDate(2026, 12, 16), QTime(17, 6));
    const QLocale locale("pl_PL");
    for (auto _ : state)
        benchmark::DoNotOptimize(IcuCalendar::format(when, QStringLiteral("EEEEdMMMMy"), locale));
}
BENCHMARK(BM_IcuCalendarFormat);

// An agenda of N events writes a start and an end time for each at every
// refresh: 2N texts of the same skeleton and locale, each at its own time.
static void BM_AgendaTimeTexts(benchmark::State& state) {
    const QDateTime first(QDate(2026, 12, 16), QTime(8, 0));
    const QLocale locale("pl_PL");
    QList<QDateTime> times;
    for (int i = 0; i < state.range(0); ++i)
        times << first.addSecs(i * 300) << first.addSecs(i * 300 + 1800);
    for (auto _ : state)
        for (const QDateTime& time : std::as_const(times))
            benchmark::DoNotOptimize(IcuCalendar::format(time, QStringLiteral("jm"), locale));
    state.SetItemsProcessed(state.iterations() * times.size());
}
BENCHMARK(BM_AgendaTimeTexts)->Arg(1)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

// A refresh of a hostile calendar folder: a thousand small files, each one
// series from 1970 of every second, every minute or every hour, read and
// queried as the calendar does (the month, the day and the reminders). Its
// CPU time per refresh and the memory it keeps stay bounded however dense
// the rules.
namespace {

qint64 residentBytes() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : 0;
}

QString hostileFolder() {
    static QTemporaryDir dir;
    static const bool written = [] {
        const QList<QByteArray> rules = {
            "FREQ=SECONDLY",
            "FREQ=MINUTELY;BYDAY=MO,TU,WE,TH,FR,SA,SU;BYSETPOS=-1",
            "FREQ=DAILY;UNTIL=99991231T000000Z;BYHOUR=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,"
            "17,18,19,20,21,22,23",
        };
        QDir().mkpath(dir.path() + "/flood");
        for (int i = 0; i < 1000; ++i) {
            QFile file(dir.path() + "/flood/" + QString::number(i) + ".ics");
            if (!file.open(QIODevice::WriteOnly)) return false;
            file.write(
                "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nBEGIN:VEVENT\r\nUID:" +
                QByteArray::number(i) +
                "\r\nSUMMARY:Powódź\r\nDTSTART:19700101T000000Z\r\n"
                "DTEND:19700101T010000Z\r\nRRULE:" +
                rules[i % rules.size()] + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        }
        return true;
    }();
    Q_UNUSED(written);
    return dir.path();
}

void refresh(IcsCalendarFolder& folder) {
    const QDate today(2026, 12, 24);
    benchmark::DoNotOptimize(folder.calendars());
    benchmark::DoNotOptimize(
        folder.events(QDate(2026, 12, 1).startOfDay(), QDate(2027, 1, 1).startOfDay()));
    benchmark::DoNotOptimize(folder.events(today.startOfDay(), today.addDays(1).startOfDay()));
    // The reminders' window at its longest lead.
    benchmark::DoNotOptimize(
        folder.events(today.addDays(-1).startOfDay(), today.addDays(999).startOfDay()));
}

}  // namespace

// The first refresh reads every file; later ones only query.
static void BM_HostileCalendarFolderFirstRefresh(benchmark::State& state) {
    const QString root = hostileFolder();
    for (auto _ : state) {
        IcsCalendarFolder folder(root);
        refresh(folder);
    }
}
BENCHMARK(BM_HostileCalendarFolderFirstRefresh)->Unit(benchmark::kMillisecond);

static void BM_HostileCalendarFolderRefresh(benchmark::State& state) {
    IcsCalendarFolder folder(hostileFolder());
    refresh(folder);
    const qint64 before = residentBytes();
    for (auto _ : state) refresh(folder);
    state.counters["rss_growth_MB"] = double(residentBytes() - before) / 1e6;
}
BENCHMARK(BM_HostileCalendarFolderRefresh)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
