/*
 * Kills a process in the middle of a file copy and checks what it leaves behind. The child is this
 * same binary running the disabled test, whose copy stalls at its second piece. The parent waits
 * for "copying", kills the child, finds a single hidden part file in the destination, and then
 * makes a SendStore, which has to clear it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <cstdio>
#include <thread>

#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "fakes/FaultyFileOperations.h"
#include "send/SendDestination.h"
#include "send/SendStore.h"
#include "send/SendTransfer.h"
#include "send/TransferContext.h"

namespace {

using Op = FaultyFileOperations::Op;

// Runs in a child process that the test below kills in the middle of a copy:
// the second piece of the file never comes.
TEST(KilledCopyChild, DISABLED_CopiesUntilKilled) {
    const QString source = qEnvironmentVariable("BRIMLET_TEST_SOURCE");
    const QString folder = qEnvironmentVariable("BRIMLET_TEST_FOLDER");
    if (source.isEmpty() || folder.isEmpty()) GTEST_SKIP();
    FaultyFileOperations files;
    // The hook is set before the transfer runs. Stopping at the second piece means that the copy
    // is under way but can't be complete.
    files.runAt(Op::CopyRange, 2, [] {
        std::printf("copying\n");
        std::fflush(stdout);
        // Longer than the 20 seconds the parent waits, so the copy can't go on before the kill.
        std::this_thread::sleep_for(std::chrono::seconds(60));
    });
    TransferContext context([] { return 0.0; });
    SendTransfer(files, context)
        .run({QUrl::fromLocalFile(source)}, {QUuid::createUuid(), "Cel", folder, {}, false, false},
             false);
    FAIL() << "the copy was not killed";
}

TEST(KilledCopy, LeavesNothingUnderTheFinalNameAndIsClearedAtTheNextStart) {
    QTemporaryDir dir;
    const QString source = dir.filePath("film.mkv");
    const QString folder = dir.filePath("cel");
    QDir().mkpath(folder);
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 20 << 20 is 20971520 bytes; resize() sets the length without writing the content.
        ASSERT_TRUE(file.resize(20 << 20));  // more than one piece of the copy
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("BRIMLET_TEST_SOURCE", source);
    env.insert("BRIMLET_TEST_FOLDER", folder);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests",
                 "--gtest_filter=KilledCopyChild.DISABLED_CopiesUntilKilled"});
    QByteArray output;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            child.waitForReadyRead(100);
            output += child.readAllStandardOutput();
            return output.contains("copying\n") || child.state() == QProcess::NotRunning;
        },
        20000));
    // kill() sends SIGKILL, so no destructor or handler in the child can tidy up the part file.
    child.kill();
    ASSERT_TRUE(child.waitForFinished(5000));

    const QStringList left =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left.first().startsWith(".brimlet-part-")) << left.first().toStdString();

    FakePlatform platform;
    // SendStore is given no folder itself; the saved destinations name it, so they are set before
    // the store is made.
    Settings::sendDestinations.set(
        SendDestination::encode({{QUuid::createUuid(), "Cel", folder, {}, false, false}}));
    SendStore store;
    store.drain();
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_EQ(QFileInfo(source).size(), 20 << 20);
}

}  // namespace
