#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>

#include "companions/common/WorkTimer.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "platform/Paths.h"

namespace {

QDateTime at(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

class WorkTimerTest : public testing::Test {
protected:
    WorkTimerTest() { platform.clock.setNow(at(2026, 12, 16, 10, 0, 0)); }
    double seconds(const QString& day, const QString& project) const {
        return timer.log().value(day).value(project);
    }

    FakePlatform platform;
    std::optional<QString> project = "Film";
    WorkTimer timer{Settings::editorsWorkTime, "Kdenlive", [this] { return project; }};
};

TEST_F(WorkTimerTest, CreditsTheTimeInFrontTickByTickAndStoresIt) {
    timer.start();
    timer.setActive(true);
    platform.clock.advance(10);
    platform.clock.advance(10);
    platform.clock.advance(5);
    timer.setActive(false);
    EXPECT_DOUBLE_EQ(seconds("2026-12-16", "Film"), 25);
    EXPECT_EQ(Settings::editorsWorkTime.raw().toMap().value("2026-12-16").toMap().value("Film"),
              25.0);
    // Out of front nothing is credited and nothing ticks.
    platform.clock.advance(60);
    timer.tick();
    EXPECT_DOUBLE_EQ(timer.todaySeconds(), 25);
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
}

// Before a document is open the time is the program's: a row under its name
// counts while it is in front, and the one that follows in front gets its own.
TEST_F(WorkTimerTest, WithoutAProjectTheProgramIsCredited) {
    project.reset();
    timer.start();
    timer.setActive(true);
    EXPECT_EQ(timer.currentProject(), "Kdenlive");
    platform.clock.advance(10);
    platform.clock.advance(10);
    EXPECT_EQ(timer.weekProjects(), (QList<WorkTimer::ProjectTotal>{{"Kdenlive", 20}}));
    project = "Film";
    platform.clock.advance(10);
    EXPECT_EQ(timer.currentProject(), "Film");
    project.reset();
    timer.setProgram("Krita");
    platform.clock.advance(10);
    const QList<WorkTimer::ProjectTotal> expected = {{"Kdenlive", 20}, {"Film", 10}, {"Krita", 10}};
    EXPECT_EQ(timer.weekProjects(), expected);
}

struct GapCase {
    const char* name;
    double gap;   // seconds since the last credit, negative for a clock put back
    double idle;  // seconds since the last input
    double credit;
};

class WorkTimerGapTest : public WorkTimerTest, public testing::WithParamInterface<GapCase> {};

TEST_P(WorkTimerGapTest, ATickCreditsAtMostThirtySecondsAndNothingWhenIdleOrBackwards) {
    const GapCase& c = GetParam();
    timer.setActive(true);
    platform.clock.setNow(platform.clock.now().addMSecs(static_cast<qint64>(c.gap * 1000)));
    platform.inputActivity.sinceInput = c.idle;
    timer.tick();
    EXPECT_DOUBLE_EQ(timer.todaySeconds(), c.credit);
}

INSTANTIATE_TEST_SUITE_P(Gaps, WorkTimerGapTest,
                         testing::Values(GapCase{"Seven", 7, 0, 7},
                                         GapCase{"TwoHoursAsleep", 7200, 0, 30},
                                         GapCase{"StillCounting", 10, 299, 10},
                                         GapCase{"Idle", 10, 300, 0},
                                         GapCase{"ClockBack", -20, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkTimerTest, ATickAfterMidnightCreditsTheWholeGapToTheNewDay) {
    platform.clock.setNow(at(2026, 12, 16, 23, 59, 58));
    timer.setActive(true);
    platform.clock.setNow(at(2026, 12, 17, 0, 0, 4));
    timer.tick();
    EXPECT_DOUBLE_EQ(seconds("2026-12-17", "Film"), 6);
    EXPECT_FALSE(timer.log().contains("2026-12-16"));
}

TEST_F(WorkTimerTest, LoadingDropsDialogNamesAndAStoredLogOfAnotherShape) {
    Settings::editorsWorkTime.set({{"2026-12-15", QVariantMap{{"Zapisz", 40.0}}},
                                   {"2026-12-16", QVariantMap{{"Film", 3600.0}, {"Share", 10.0}}}});
    timer.start();
    EXPECT_EQ(timer.log().value("2026-12-15").size(), 0);  // the day stays, empty
    EXPECT_DOUBLE_EQ(timer.weekSeconds(), 3600);

    Settings::editorsWorkTime.set({{"2026-12-16", "not a map"}});
    timer.start();
    EXPECT_TRUE(timer.log().isEmpty());
}

TEST_F(WorkTimerTest, TheWeekHoldsItsOwnDaysAndItsLargestProjectsFirst) {
    // Wednesday 16 December; a Polish week starts on Monday the 14th.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    Settings::editorsWorkTime.set({{"2026-12-13", QVariantMap{{"Old", 9000.0}}},
                                   {"2026-12-14", QVariantMap{{"A", 600.0}, {"B", 1200.0}}},
                                   {"2026-12-16", QVariantMap{{"A", 1200.0}, {"C", 60.0}}}});
    timer.start();
    const QList<WorkTimer::ProjectTotal> expected = {{"A", 1800}, {"B", 1200}, {"C", 60}};
    EXPECT_EQ(timer.weekProjects(), expected);
    EXPECT_DOUBLE_EQ(timer.weekSeconds(), 3060);
    EXPECT_DOUBLE_EQ(timer.todaySeconds(), 1260);
    QLocale::setDefault(QLocale::c());
}

TEST_F(WorkTimerTest, TheCsvQuotesEveryNameAndKeepsFormulasAsText) {
    EXPECT_EQ(timer.csvText(), "date,project,hours");
    Settings::editorsWorkTime.set(
        {{"2025-03-07", QVariantMap{{"Film \"A\", cięcie", 5400.0}, {"=1+2", 36.0}}},
         {"2025-03-06", QVariantMap{{"B", 3600.0}}}});
    timer.start();
    EXPECT_EQ(timer.csvText(),
              "date,project,hours\n"
              "2025-03-06,\"B\",1.00\n"
              "2025-03-07,\"'=1+2\",0.01\n"
              "2025-03-07,\"Film \"\"A\"\", cięcie\",1.50");
}

TEST_F(WorkTimerTest, TheExportGoesToTheDesktopAndIsShownUnlessItFails) {
    timer.setActive(true);
    platform.clock.advance(10);
    EXPECT_EQ(timer.exportCSV(), std::nullopt);
    const QString path = platform.paths.desktopDir() + "/Brimlet czas pracy – Kdenlive.csv";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), timer.csvText());
    EXPECT_EQ(platform.workspace.revealedFiles, QStringList{path});

    // A desktop that is a file: the reason comes back and nothing is shown.
    QFile::remove(path);
    QDir().rmdir(platform.paths.desktopDir());
    QFile blocker(platform.paths.desktopDir());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_NE(timer.exportCSV(), std::nullopt);
    EXPECT_EQ(platform.workspace.revealedFiles.size(), 1);
}

// A CSV an earlier version exported under the former name is the one the
// export renames and writes over; one under the new name is left alone.
TEST(WorkTimerExportTest, TheCsvUnderTheFormerNameIsRenamedAndWrittenOver) {
    FakePlatform platform;
    const QString desktop = platform.paths.desktopDir();
    ASSERT_TRUE(QDir().mkpath(desktop));
    const QString former = desktop + "/Brimlet czas pracy – Final Cut Pro.csv";
    const QString current = desktop + "/Brimlet czas pracy – Kdenlive.csv";
    const auto write = [](const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    WorkTimer timer(Settings::editorsWorkTime, "Kdenlive", nullptr, "Final Cut Pro");

    write(former, "date,project,hours\n2025-01-02,\"Old\",1.00");
    EXPECT_EQ(timer.exportCSV(), std::nullopt);
    EXPECT_FALSE(QFile::exists(former));
    EXPECT_EQ(read(current), timer.csvText());
    EXPECT_EQ(platform.workspace.revealedFiles, QStringList{current});

    // Both there: the new one is written, the old one kept.
    write(former, "old");
    EXPECT_EQ(timer.exportCSV(), std::nullopt);
    EXPECT_EQ(read(former), "old");
    EXPECT_EQ(read(current), timer.csvText());
}

TEST(WorkTimerProjectTest, TheWindowTitleNamesTheProjectForAMinute) {
    FakePlatform platform;
    const RunningApplication kdenlive{"Kdenlive", "org.kde.kdenlive", 50};
    platform.workspace.activate(kdenlive);
    platform.workspace.frontTitle = "intro.kdenlive [*] — Kdenlive";
    WorkTimer timer(Settings::editorsWorkTime, "Final Cut Pro");
    timer.setActiveWithPid(true, kdenlive.pid);
    EXPECT_EQ(timer.currentProject(), "intro");

    // Cached for 60 s, then read again; a title without a name keeps the last one.
    platform.workspace.frontTitle = "Kdenlive";
    platform.clock.advance(59);
    EXPECT_EQ(timer.resolveProject(), "intro");
    platform.workspace.frontTitle = "";
    platform.clock.advance(2);
    EXPECT_EQ(timer.resolveProject(), "intro");
    platform.workspace.frontTitle = "outro.kdenlive / HD 1080p 25 fps — Kdenlive";
    platform.clock.advance(61);
    EXPECT_EQ(timer.resolveProject(), "outro");
}

// A dialog of the editor in front ("Pytanie — Kdenlive") names no project:
// the time goes on to the last one, or to the editor before any.
TEST(WorkTimerProjectTest, ADialogOfTheEditorIsNoProject) {
    FakePlatform platform;
    const RunningApplication kdenlive{"Kdenlive", "org.kde.kdenlive", 50};
    platform.workspace.activate(kdenlive);
    platform.workspace.frontTitle = "Pytanie — Kdenlive";
    platform.workspace.frontDialog = true;
    WorkTimer timer(Settings::editorsWorkTime, "Kdenlive");
    timer.start();
    timer.setActiveWithPid(true, kdenlive.pid);
    EXPECT_EQ(timer.currentProject(), "Kdenlive");

    platform.workspace.frontTitle = "intro.kdenlive — Kdenlive";
    platform.workspace.frontDialog = false;
    platform.clock.advance(61);
    EXPECT_EQ(timer.resolveProject(), "intro");
    platform.workspace.frontTitle = "Pytanie — Kdenlive";
    platform.workspace.frontDialog = true;
    platform.clock.advance(61);
    EXPECT_EQ(timer.resolveProject(), "intro");
}

// Kdenlive's splash screen and welcome dialog come before its window: the
// time goes to Kdenlive until a title names a project, read once the name
// taken a minute before is stale.
TEST(WorkTimerProjectTest, BeforeTheEditorsWindowNamesAProjectKdenliveIsCredited) {
    FakePlatform platform;
    const RunningApplication kdenlive{"Kdenlive", "org.kde.kdenlive", 50};
    platform.workspace.activate(kdenlive);
    WorkTimer timer(Settings::editorsWorkTime, "Kdenlive");
    timer.start();
    timer.setActiveWithPid(true, kdenlive.pid);
    for (const char* title : {"", "Kdenlive", "Welcome to Kdenlive"}) {
        platform.workspace.frontTitle = title;
        platform.clock.advance(10);
        EXPECT_EQ(timer.currentProject(), "Kdenlive") << title;
    }
    EXPECT_EQ(timer.weekProjects(), (QList<WorkTimer::ProjectTotal>{{"Kdenlive", 30}}));
    // The name taken when Kdenlive came to the front holds for its minute.
    platform.workspace.frontTitle = "Untitled / HD 1080p 25 fps — Kdenlive";
    platform.clock.advance(20);
    EXPECT_EQ(timer.currentProject(), "Kdenlive");
    platform.clock.advance(20);
    EXPECT_EQ(timer.currentProject(), "Untitled");
    const QList<WorkTimer::ProjectTotal> expected = {{"Kdenlive", 50}, {"Untitled", 20}};
    EXPECT_EQ(timer.weekProjects(), expected);
}

TEST(WorkTimerFormatTest, HoursAndWholeMinutes) {
    EXPECT_EQ(formatHoursMinutes(7559), "2:05");
    EXPECT_EQ(formatHoursMinutes(59), "0:00");
    EXPECT_EQ(formatHoursMinutes(36000), "10:00");
    EXPECT_EQ(WorkTimer::dateFromDayKey("2025-03-07"), QDate(2025, 3, 7).startOfDay());
    EXPECT_EQ(WorkTimer::dateFromDayKey("2025-03"), std::nullopt);
}

}  // namespace
