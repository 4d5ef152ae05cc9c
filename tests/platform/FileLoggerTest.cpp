/*
 * Checks that log lines carry the platform clock's time and are added to the file, and that the
 * paths under a root stay in separate folders.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "fakes/FakePlatform.h"
#include "platform/FileLogger.h"
#include "platform/Paths.h"

namespace {

TEST(FileLoggerTest, AppendsDatedLinesAndCreatesTheFolder) {
    FakePlatform platform;
    platform.clock.setNow(QDateTime(QDate(2026, 12, 16), QTime(3, 4, 5)));
    const QString path = platform.paths.logFile("hangs.log");
    FileLogger logger(path);
    ASSERT_TRUE(logger.log("first"));
    platform.clock.advance(1);
    // A new logger on the same path must add to the file and not replace it. The clock has moved
    // from 03:04:05 to 03:04:06.
    ASSERT_TRUE(FileLogger(path).log("second"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "2026-12-16 03:04:05 first\n2026-12-16 03:04:06 second\n");
}

TEST(PathsTest, UnderRootKeepsEveryFolderApart) {
    auto paths = Paths::underRoot("/r");
    EXPECT_EQ(paths->logFile("send.log"), "/r/logs/send.log");
    EXPECT_EQ(paths->applicationSupportDir(), "/r/support");
    EXPECT_EQ(paths->cachesDir(), "/r/caches");
    EXPECT_EQ(paths->desktopDir(), "/r/Desktop");
}

}  // namespace
