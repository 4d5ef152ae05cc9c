/*
 * Starts a detached shell that writes to both standard streams and checks that nothing arrives in
 * the file put in their place. The test's own descriptors are redirected around the start and then
 * restored.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "platform/linux/QuietStart.h"

namespace {

// A program handed an address prints its warnings: none of it reaches the
// output Brimlet inherited, which is its log.
TEST(QuietStartTest, WhatTheProgramPrintsGoesNowhere) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString log = dir.filePath("log");
    const QString marker = dir.filePath("done");
    QFile logFile(log);
    ASSERT_TRUE(logFile.open(QIODevice::WriteOnly));

    // Text still buffered would otherwise be flushed into the log after the redirection and spoil
    // the check for an empty file.
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = dup(STDOUT_FILENO);
    const int savedErr = dup(STDERR_FILENO);
    dup2(logFile.handle(), STDOUT_FILENO);
    dup2(logFile.handle(), STDERR_FILENO);
    // With sh -c the argument after the script becomes $0, here the marker path. The marker is
    // created last, so once it exists both echoes have run.
    const bool started = QuietStart::detached(
        "/bin/sh", {"-c", "echo output; echo 'ERROR:gpu_init.cc' >&2; : > \"$0\"", marker});
    const bool finished = started && QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000);
    // Restored before any assertion, so that failure messages reach the real output and an early
    // return cannot leave the streams redirected.
    dup2(savedOut, STDOUT_FILENO);
    dup2(savedErr, STDERR_FILENO);
    close(savedOut);
    close(savedErr);

    ASSERT_TRUE(started);
    ASSERT_TRUE(finished) << "the program ran";
    QFile written(log);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray());

    EXPECT_FALSE(QuietStart::detached(dir.filePath("missing"), {}));
}

}  // namespace
