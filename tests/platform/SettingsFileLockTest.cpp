/*
 * Checks a lock kept beside a settings file, at the same path with ".lock" added. Acquiring
 * returns nothing on success and otherwise a message for the user; destroying the holder frees the
 * lock. The tests cover a live holder, lock files left behind by others, and places where no lock
 * can be made.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/SettingsFileLock.h"

namespace {

TEST(SettingsFileLock, OneHolderPerSettingsFileAndTheSecondIsToldWhy) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Brimlet/settings.json";
    {
        SettingsFileLock first(path);
        EXPECT_EQ(first.acquire(), std::nullopt) << "its folder is made";
        SettingsFileLock second(path);
        const auto refused = second.acquire();
        ASSERT_TRUE(refused.has_value());
        EXPECT_TRUE(refused->contains(path)) << refused->toStdString();
        // Both locks belong to this process, so the holder's process id in the message is our own.
        EXPECT_TRUE(refused->contains(QString::number(QCoreApplication::applicationPid())));
        // A different settings path has a separate lock, so it can be taken while the first is
        // still held.
        SettingsFileLock other(dir.path() + "/Other/settings.json");
        EXPECT_EQ(other.acquire(), std::nullopt);
    }
    SettingsFileLock after(path);
    EXPECT_EQ(after.acquire(), std::nullopt) << "free once the holder is gone";
}

TEST(SettingsFileLock, ALockLeftByAProcessThatDiedIsTakenOver) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/settings.json";
    QProcess gone;
    gone.start("true");
    ASSERT_TRUE(gone.waitForStarted());
    // Read while the process is known to have started: QProcess reports 0 once it has finished.
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    QFile lock(path + ".lock");
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lock file holds a process id, a program name and a host name, one per line. This host's
    // real name is used, so the id refers to a local process, which has already ended.
    lock.write(QByteArray::number(pid) + "\nbrimlet\n" +
               QFile::encodeName(QSysInfo::machineHostName()) + "\n");
    lock.close();
    SettingsFileLock taken(path);
    EXPECT_EQ(taken.acquire(), std::nullopt);
}

// A lock from before a reboot under another host name, as a container or a
// renamed machine leaves it: nothing holds it.
TEST(SettingsFileLock, ALockNamingAnotherHostThatNothingHoldsIsTakenOver) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/settings.json";
    QFile lock(path + ".lock");
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // Here the host name is foreign, so the process id says nothing about processes on this
    // machine.
    lock.write("4242\nBrimlet\nstara-nazwa\n");
    lock.close();
    EXPECT_EQ(SettingsFileLock(path).acquire(), std::nullopt);
}

TEST(SettingsFileLock, ALinkInPlaceOfTheLockIsNamed) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/settings.json";
    // The link's target does not exist. Acquiring must refuse and name the lock file, not follow
    // the link and create the target.
    ASSERT_TRUE(QFile::link(dir.path() + "/gdzie-indziej", path + ".lock"));
    const auto refused = SettingsFileLock(path).acquire();
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->startsWith("Nie można założyć blokady pliku ustawień " + path + ".lock"))
        << refused->toStdString();
}

TEST(SettingsFileLock, AFolderThatCannotHoldTheLockRefusesToo) {
    QTemporaryDir dir;
    QFile file(dir.path() + "/Brimlet");
    // Opening for writing creates a plain file, so a folder of the same name cannot be made and
    // the lock has nowhere to go.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));  // a file where the folder should be
    SettingsFileLock lock(dir.path() + "/Brimlet/settings.json");
    const auto refused = lock.acquire();
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->startsWith("Nie można założyć blokady")) << refused->toStdString();
}

}  // namespace
