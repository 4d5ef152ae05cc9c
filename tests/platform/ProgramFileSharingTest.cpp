#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/linux/ProgramFileSharing.h"
#include "support/QtPrinters.h"

namespace {

// Sending tools on a PATH of the test's own, each writing one line per run:
// its name and its arguments.
class ProgramFileSharingTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("PATH", m_path); }

    void install(const QString& program) {
        QFile script(bin.filePath(program));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\necho %1 \"$@\" >> '%2'\n")
                         .arg(program, bin.filePath("runs"))
                         .toLocal8Bit());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A tool that shows one dialog at a time, as KDE Connect's: started
    // while its dialog is open it only raises that dialog and drops its own
    // file; it takes one file, refusing more. Each dialog stays a moment.
    // The PATH holds only the tools, hence the full names.
    void installSingleInstance(const QString& program) {
        QFile script(bin.filePath(program));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\n"
                             "[ $# -eq 1 ] || exit 2\n"
                             "/bin/mkdir '%3' 2>/dev/null || exit 0\n"
                             "echo %1 \"$@\" >> '%2'\n"
                             "/bin/sleep 0.3\n"
                             "/bin/rmdir '%3'\n")
                         .arg(program, bin.filePath("runs"), bin.filePath("dialog-open"))
                         .toLocal8Bit());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The runs so far, once `count` of them have written their line.
    QStringList runs(int count) {
        QStringList lines;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                QFile log(bin.filePath("runs"));
                lines = log.open(QIODevice::ReadOnly)
                            ? QString(log.readAll()).split('\n', Qt::SkipEmptyParts)
                            : QStringList();
                return lines.size() >= count;
            },
            5000));
        return lines;
    }

    QTemporaryDir bin;
    const QList<QUrl> files{QUrl::fromLocalFile("/e/Mix one.wav"), QUrl::fromLocalFile("/e/b.mov")};

private:
    QByteArray m_path;
};

TEST_F(ProgramFileSharingTest, KdeConnectComesFirstAndOffersEveryFileOneDialogAfterAnother) {
    installSingleInstance("kdeconnect-handler");
    install("bluetooth-sendto");
    ProgramFileSharing sharing(ProgramFileSharing::desktopTools());
    EXPECT_EQ(sharing.serviceName(), "KDE Connect");
    const QList<QUrl> three = files + QList<QUrl>{QUrl::fromLocalFile("/e/$(touch x) 'c'.txt")};
    EXPECT_TRUE(sharing.share(three));
    EXPECT_EQ(runs(3),
              (QStringList{"kdeconnect-handler /e/Mix one.wav", "kdeconnect-handler /e/b.mov",
                           "kdeconnect-handler /e/$(touch x) 'c'.txt"}));
}

TEST_F(ProgramFileSharingTest, BluetoothTakesAllFilesAtOnce) {
    install("bluetooth-sendto");
    ProgramFileSharing sharing(ProgramFileSharing::desktopTools());
    EXPECT_EQ(sharing.serviceName(), "Bluetooth");
    EXPECT_TRUE(sharing.share(files));
    EXPECT_EQ(runs(1), QStringList{"bluetooth-sendto /e/Mix one.wav /e/b.mov"});
}

TEST_F(ProgramFileSharingTest, WithoutAToolThereIsNothingToNameAndNothingRuns) {
    ProgramFileSharing sharing(ProgramFileSharing::desktopTools());
    EXPECT_EQ(sharing.serviceName(), "");
    EXPECT_FALSE(sharing.isAvailable());
    EXPECT_FALSE(sharing.share(files));
}

TEST_F(ProgramFileSharingTest, OnlyLocalFilesAreHandedOver) {
    install("bluetooth-sendto");
    ProgramFileSharing sharing(ProgramFileSharing::desktopTools());
    EXPECT_FALSE(sharing.share({QUrl("https://example.org/a.mov"), QUrl("file:relative")}));
    EXPECT_TRUE(sharing.share({QUrl("https://example.org/a.mov"), files[1]}));
    EXPECT_EQ(runs(1), QStringList{"bluetooth-sendto /e/b.mov"});
}

}  // namespace
