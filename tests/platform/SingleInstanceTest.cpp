#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include "platform/SingleInstance.h"

namespace {

// A lock as another process left it: its number, program and host.
void writeLock(const QString& path, qint64 pid, const QByteArray& program, const QByteArray& host) {
    QFile lock(path);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + "\n" + program + "\n" + host + "\n");
}

qint64 endedProcess() {
    QProcess gone;
    gone.start("true");
    EXPECT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    EXPECT_TRUE(gone.waitForFinished());
    return pid;
}

TEST(SingleInstance, TheSecondIsToldWhyAndTheLockIsFreeOnceTheFirstIsGone) {
    QTemporaryDir dir;
    const QString path = dir.filePath("brimlet.lock");
    {
        SingleInstance first(path);
        EXPECT_EQ(first.acquire(), std::nullopt);
        SingleInstance second(path);
        const auto refused = second.acquire();
        ASSERT_TRUE(refused.has_value());
        EXPECT_TRUE(refused->startsWith("Brimlet już działa")) << refused->toStdString();
        EXPECT_TRUE(refused->contains(QString::number(QCoreApplication::applicationPid())));
    }
    EXPECT_EQ(SingleInstance(path).acquire(), std::nullopt);
}

// The runtime folder is this machine's: a lock in it naming another host
// was left here under another name of the machine.
TEST(SingleInstance, ALockNamingAnotherHostIsTakenOverUnlessItsProgramRuns) {
    const QByteArray self =
        QFile::encodeName(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    struct Case {
        const char* name;
        qint64 pid;
        QByteArray program;
        bool taken;
    };
    const Case cases[] = {
        {"its process ended", endedProcess(), "brimlet", true},
        {"its number now runs another program", QCoreApplication::applicationPid(), "brimlet",
         true},
        {"its program still runs", QCoreApplication::applicationPid(), self, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("brimlet.lock");
        writeLock(path, c.pid, c.program, "inny-komputer");
        SingleInstance instance(path);
        const auto refused = instance.acquire();
        EXPECT_EQ(refused.has_value(), !c.taken) << refused.value_or("").toStdString();
        if (refused) {
            EXPECT_TRUE(refused->contains("inny-komputer")) << refused->toStdString();
        }
    }
}

TEST(SingleInstance, AFolderThatCannotHoldTheLockSaysSo) {
    QTemporaryDir dir;
    const auto refused = SingleInstance(dir.filePath("nie-ma/brimlet.lock")).acquire();
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->startsWith("Nie można założyć blokady")) << refused->toStdString();
}

}  // namespace
