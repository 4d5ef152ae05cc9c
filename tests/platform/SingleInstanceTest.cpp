/*
 * Checks the lock that keeps a second instance from starting. A refusal carries a message and a
 * flag that separates a running instance from a lock file that cannot be used. Both kinds are
 * provoked here: the first by holding the lock in the same process, the second by putting
 * obstacles at the lock's path.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "platform/SingleInstance.h"

namespace {

TEST(SingleInstance, TheSecondIsToldWhyAndTheLockIsFreeOnceTheFirstIsGone) {
    QTemporaryDir dir;
    const QString path = dir.filePath("brimlet.lock");
    {
        SingleInstance first(path);
        EXPECT_EQ(first.acquire(), std::nullopt);
        SingleInstance second(path);
        const auto refused = second.acquire();
        ASSERT_TRUE(refused.has_value());
        EXPECT_TRUE(refused->running);
        EXPECT_TRUE(refused->message.startsWith("Brimlet już działa"))
            << refused->message.toStdString();
        EXPECT_TRUE(refused->message.contains(QString::number(QCoreApplication::applicationPid())));
    }
    // The first holder went out of scope with the block above, which released the lock.
    EXPECT_EQ(SingleInstance(path).acquire(), std::nullopt);
}

// Not a running Brimlet: the file in the way is named, and the start is
// told apart from one beside a running Brimlet, which is never shown.
TEST(SingleInstance, ALockFileThatCannotBeUsedIsNamedAndNoRunningBrimlet) {
    // Each case prepares an obstacle and gives the lock's path within the temporary folder. The
    // last one creates nothing: its parent folder is absent, and acquiring is expected to refuse,
    // not to make it.
    const struct {
        const char* name;
        std::function<bool(const QString& path)> make;
        const char* path;
    } cases[] = {
        {"folder", [](const QString& path) { return QDir().mkdir(path); }, "brimlet.lock"},
        {"fifo", [](const QString& path) { return ::mkfifo(qPrintable(path), 0600) == 0; },
         "brimlet.lock"},
        {"link", [](const QString& path) { return QFile::link(path + "-cel", path); },
         "brimlet.lock"},
        {"missing folder", [](const QString&) { return true; }, "nie-ma/brimlet.lock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, since several of them use the same file name.
        QTemporaryDir dir;
        const QString path = dir.filePath(c.path);
        ASSERT_TRUE(c.make(path));
        const auto refused = SingleInstance(path).acquire();
        ASSERT_TRUE(refused.has_value());
        EXPECT_FALSE(refused->running);
        EXPECT_TRUE(refused->message.startsWith("Nie można założyć blokady " + path))
            << refused->message.toStdString();
    }
}

}  // namespace
