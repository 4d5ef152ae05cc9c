#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/linux/ProcCameraUsage.h"
#include "platform/linux/ProcessTree.h"

namespace {

// A /proc-like tree: processes with their stat line and descriptor links.
class ProcFixture {
public:
    void process(qint64 pid, qint64 parent, const QString& name, const QStringList& fds = {}) {
        const QString dir = root.filePath(QString::number(pid));
        QDir().mkpath(dir + "/fd");
        QFile stat(dir + "/stat");
        stat.open(QIODevice::WriteOnly);
        stat.write(QString("%1 (%2) S %3 1 1 0 -1\n").arg(pid).arg(name).arg(parent).toUtf8());
        int n = 0;
        for (const QString& target : fds)
            QFile::link(target, QString("%1/fd/%2").arg(dir).arg(n++));
    }
    QTemporaryDir root;
};

TEST(ProcCameraUsageTest, FindsEveryProcessHoldingAVideoNode) {
    ProcFixture proc;
    proc.process(100, 1, "call", {"/dev/null", "/dev/video0"});
    proc.process(200, 1, "mirror", {"/dev/video2", "/dev/video0"});
    proc.process(300, 1, "shell", {"/dev/pts/1", "/dev/vhost-net"});
    QDir().mkpath(proc.root.filePath("self/fd"));
    QTemporaryDir dev;
    ProcCameraUsage usage(proc.root.path(), dev.path());
    EXPECT_EQ(usage.cameraUsers(), QList<qint64>{});  // no camera on the machine

    QFile(dev.filePath("video0")).open(QIODevice::WriteOnly);
    QList<qint64> users = usage.cameraUsers();
    std::sort(users.begin(), users.end());
    EXPECT_EQ(users, (QList<qint64>{100, 200}));
}

TEST(ProcessTreeTest, WalksParentsUpToTheFirstProcess) {
    ProcFixture proc;
    proc.process(10, 1, "session");
    proc.process(20, 10, "my (odd) terminal");
    proc.process(30, 20, "recorder");
    ProcessTree tree(proc.root.path());
    EXPECT_EQ(tree.ancestors(30), (QList<qint64>{20, 10}));
    EXPECT_TRUE(tree.ancestors(99).isEmpty());
}

TEST(ProcessTreeTest, StopsOnALoop) {
    ProcFixture proc;
    proc.process(40, 41, "a");
    proc.process(41, 40, "b");
    EXPECT_EQ(ProcessTree(proc.root.path()).ancestors(40), (QList<qint64>{41, 40}));
}

}  // namespace
