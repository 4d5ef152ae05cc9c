/*
 * Checks two readers of a process tree built in a temporary folder: one finds the processes that
 * hold video devices and announces changes to the device nodes, the other climbs from a process to
 * its parents. The camera reader takes the process folder and the device folder separately, so a
 * test can change one and leave the other alone.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "platform/linux/ProcCameraUsage.h"
#include "platform/linux/ProcessTree.h"
#include "support/FixtureTree.h"

namespace {

TEST(ProcCameraUsageTest, FindsEveryProcessHoldingAVideoNode) {
    ProcFixture proc;
    proc.process(100, 1, "call", {"/dev/null", "/dev/video0"});
    // Holds two video nodes but must be listed once.
    proc.process(200, 1, "mirror", {"/dev/video2", "/dev/video0"});
    proc.process(300, 1, "shell", {"/dev/pts/1", "/dev/vhost-net"});
    // An entry that is not a process number, as the real /proc has; it must not turn up among the
    // users.
    QDir().mkpath(proc.root.filePath("self/fd"));
    QTemporaryDir dev;
    ProcCameraUsage usage(proc.root.path(), dev.path());
    // The device folder is still empty, so the result is empty even though two processes show
    // video nodes open.
    EXPECT_EQ(usage.cameraUsers(), QList<qint64>{});  // no camera on the machine

    QFile(dev.filePath("video0")).open(QIODevice::WriteOnly);
    QList<qint64> users = usage.cameraUsers();
    // Sorted because the order in which processes are found is not part of the check.
    std::sort(users.begin(), users.end());
    EXPECT_EQ(users, (QList<qint64>{100, 200}));
}

TEST(ProcCameraUsageTest, AnnouncesVideoNodesOpenedClosedAddedAndRemoved) {
    QTemporaryDir dev;
    writeFixtureFile(dev.filePath("video0"), {});
    // This test asks for no users, so any existing folder serves as the process root.
    ProcCameraUsage usage(QDir::tempPath(), dev.path());
    usage.startWatching();
    QSignalSpy changed(&usage, &CameraUsage::changed);

    QFile camera(dev.filePath("video0"));
    ASSERT_TRUE(camera.open(QIODevice::ReadOnly));
    ASSERT_TRUE(changed.wait(5000)) << "opened";
    changed.clear();
    camera.close();
    ASSERT_TRUE(changed.wait(5000)) << "closed";

    // A camera plugged in later is watched too.
    changed.clear();
    writeFixtureFile(dev.filePath("video1"), {});
    ASSERT_TRUE(changed.wait(5000)) << "added";
    changed.clear();
    QFile added(dev.filePath("video1"));
    ASSERT_TRUE(added.open(QIODevice::ReadOnly));
    ASSERT_TRUE(changed.wait(5000)) << "added one opened";
    changed.clear();
    added.close();
    ASSERT_TRUE(changed.wait(5000)) << "added one closed";
    changed.clear();
    ASSERT_TRUE(QFile::remove(dev.filePath("video1")));
    ASSERT_TRUE(changed.wait(5000)) << "removed";
}

TEST(ProcessTreeTest, WalksParentsUpToTheFirstProcess) {
    ProcFixture proc;
    proc.process(10, 1, "session");
    // Spaces and parentheses in the name must not disturb reading the parent: the climb from 30
    // still goes through 20 to 10.
    proc.process(20, 10, "my (odd) terminal");
    proc.process(30, 20, "recorder");
    ProcessTree tree(proc.root.path());
    // The list runs from the nearest parent outwards and leaves out both the starting process and
    // process 1.
    EXPECT_EQ(tree.ancestors(30), (QList<qint64>{20, 10}));
    EXPECT_TRUE(tree.ancestors(99).isEmpty());
}

TEST(ProcessTreeTest, StopsOnALoop) {
    ProcFixture proc;
    proc.process(40, 41, "a");
    proc.process(41, 40, "b");
    // The climb goes 40, 41, 40 and stops there, so in a loop the starting process appears once at
    // the end.
    EXPECT_EQ(ProcessTree(proc.root.path()).ancestors(40), (QList<qint64>{41, 40}));
}

}  // namespace
