/*
 * Runs SendTransfer directly on real files in a temporary tree, without a store, and checks what
 * is on disk afterwards. FaultyFileOperations stands between the transfer and the system: it
 * counts calls, fails a chosen one, runs a hook at one or makes the source look like another
 * device. Most safety checks compare snapshots of source and target taken before and after a run.
 * Call numbers in faults and hooks count from 1 and depend on the order in which the transfer
 * makes its calls, so a change there can shift which step is hit.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QSet>
#include <thread>

#include "SendFakes.h"
#include "TransferFixture.h"
#include "fakes/FakePlatform.h"
#include "send/SendTransfer.h"
#include "send/TransferContext.h"
#include "send/TreeCopy.h"
#include "support/QtPrinters.h"

namespace {

using Op = FaultyFileOperations::Op;
using Kind = TransferOutcome::Kind;
using Snapshot = QMap<QString, QByteArray>;

// Each test gets its own tree, fakes and context. Tests that need another clock, or several runs
// kept apart, make a context of their own.
class SendTransferTest : public ::testing::Test {
protected:
    FakePlatform platform;
    SendFakes fakes;
    TransferFixture dirs;
    // A clock that stands still, so no progress report falls due through elapsed time.
    TransferContext context{[] { return 0.0; }};

    void SetUp() override { dirs.makeStandardTree(); }

    SendDestination destination() const {
        // The move flag stays false even for moves: the argument given to run decides, not the
        // destination's remembered choice.
        return {QUuid::createUuid(), "Cel", dirs.target(), {}, false, false};
    }
    QList<QUrl> urls(const QStringList& names) const {
        QList<QUrl> list;
        for (const QString& name : names)
            list.append(QUrl::fromLocalFile(dirs.source() + "/" + name));
        return list;
    }
    TransferOutcome run(const QStringList& names, bool move) {
        return SendTransfer(fakes.files, context).run(urls(names), destination(), move);
    }

    // The entries of one item (a file, or a folder and everything in it),
    // keyed relative to the item.
    static Snapshot item(const Snapshot& all, const QString& name) {
        Snapshot entries;
        // The slash in the prefix keeps "drzewo 2" out of the item "drzewo". Cutting the name off
        // turns "drzewo/sub/l" into "/sub/l" and the item itself into an empty key, so a copy
        // under a numbered name compares equal to its original.
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (it.key() == name || it.key().startsWith(name + "/"))
                entries.insert(it.key().mid(name.size()), it.value());
        return entries;
    }
    static QSet<QString> topLevel(const Snapshot& all) {
        QSet<QString> names;
        // Reduces "drzewo/sub/l" to "drzewo", so a whole folder counts as one name.
        for (const QString& key : all.keys()) names.insert(key.section('/', 0, 0));
        return names;
    }

    // After any run: no file in the destination changed, nothing is left
    // half-made there, and every source item is either intact or lies
    // whole in the destination (a copy always leaves it intact).
    void expectNothingLost(const Snapshot& sourceBefore, const Snapshot& targetBefore,
                           const QStringList& names, bool move) {
        const Snapshot sourceAfter = TransferFixture::snapshot(dirs.source());
        const Snapshot targetAfter = TransferFixture::snapshot(dirs.target());
        // The fallback text stands for an entry that has vanished; a default empty value could not
        // be told from an empty file.
        for (auto it = targetBefore.cbegin(); it != targetBefore.cend(); ++it)
            EXPECT_EQ(targetAfter.value(it.key(), "<zniknął>"), it.value())
                << it.key().toStdString();
        // Names that are new in the destination. Each must match one whole original, which catches
        // a half-copied folder as well as a leftover temporary file.
        const QSet<QString> added = topLevel(targetAfter) - topLevel(targetBefore);
        QList<Snapshot> originals;
        for (const QString& name : names) originals.append(item(sourceBefore, name));
        for (const QString& name : added)
            EXPECT_TRUE(originals.contains(item(targetAfter, name)))
                << "niepełne: " << name.toStdString();
        for (const QString& name : names) {
            // A move may have deleted part of a source folder when it failed, so entries may be
            // missing afterwards, but those still there must hold their old content.
            const Snapshot before = item(sourceBefore, name), after = item(sourceAfter, name);
            for (auto it = after.cbegin(); it != after.cend(); ++it)
                EXPECT_EQ(before.value(it.key()), it.value())
                    << name.toStdString() << it.key().toStdString();
            // Each comparison adds 1 when that new item equals the whole original. If the source
            // is no longer intact, exactly one such copy must exist.
            int copies = 0;
            for (const QString& made : added) copies += item(targetAfter, made) == before;
            if (!move) {
                EXPECT_EQ(after, before) << name.toStdString();
            }
            EXPECT_TRUE(after == before || copies == 1) << name.toStdString() << " zgubiony";
        }
    }
};

TEST_F(SendTransferTest, CandidateNamesNumberTheStemBeforeTheExtension) {
    // Number 1 is the name itself. From 2 on, the number goes before the last dot, so
    // "kopia.tar.gz" becomes "kopia.tar 2.gz". The leading dot of ".bashrc" starts no extension,
    // and a dot at the end stays at the end.
    const struct {
        const char* name;
        int n;
        const char* expected;
    } cases[] = {
        {"Raport.pdf", 1, "Raport.pdf"},   {"Raport.pdf", 2, "Raport 2.pdf"},
        {"Raport.pdf", 3, "Raport 3.pdf"}, {"Notatki", 2, "Notatki 2"},
        {".bashrc", 2, ".bashrc 2"},       {"kopia.tar.gz", 2, "kopia.tar 2.gz"},
        {"koniec.", 2, "koniec 2."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TreeCopy::candidateName(c.name, c.n), c.expected) << c.name;
}

TEST_F(SendTransferTest, CopiesEverythingBesideTheFilesAlreadyThere) {
    const Snapshot before = TransferFixture::snapshot(dirs.source());
    const Snapshot targetBefore = TransferFixture::snapshot(dirs.target());
    const QStringList names{"Raport.pdf", "duzy.bin", "drzewo"};
    QList<qint64> sizes;
    context.sizesReport = [&](const QList<qint64>& s) { sizes = s; };

    const TransferOutcome outcome = run(names, false);

    EXPECT_EQ(outcome.kind, Kind::Transferred);
    EXPECT_EQ(outcome.count, 3);
    // One size for each dropped item, in drop order: 6 bytes, 3 MiB, and 14 bytes for all files in
    // the folder together.
    EXPECT_EQ(sizes, (QList<qint64>{6, 3 << 20, 3 + 6 + 5}));  // the link counts nothing
    const Snapshot target = TransferFixture::snapshot(dirs.target());
    // The target already holds a "Raport.pdf", so the copy takes the next free name and the old
    // file keeps its own.
    EXPECT_EQ(target.value("Raport 2.pdf"), "raport");
    EXPECT_EQ(target.value("drzewo/._meta"), "ukryty");  // hidden files come along
    EXPECT_EQ(target.value("drzewo/sub/l"), "->x.txt");  // links stay links
    expectNothingLost(before, targetBefore, names, false);
}

TEST_F(SendTransferTest, CopiesCarryModeAndTimes) {
    const QString file = dirs.source() + "/Raport.pdf";
    ::chmod(QFile::encodeName(file), 0640);
    // The first entry is the access time, the second the modification time. The 500 ns show
    // whether the part below a second is carried too.
    const struct timespec times[2] = {{1000000000, 0}, {1200000000, 500}};
    ::utimensat(AT_FDCWD, QFile::encodeName(file), times, 0);
    ASSERT_EQ(run({"Raport.pdf"}, false).kind, Kind::Transferred);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(dirs.target() + "/Raport 2.pdf"), &st), 0);
    // The mask drops the file type bits and leaves only the permission and special bits to
    // compare.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1200000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 500);
}

TEST_F(SendTransferTest, MovesOnOneFileSystemRenameWithoutCopying) {
    struct stat was;
    ::stat(QFile::encodeName(dirs.source() + "/duzy.bin"), &was);
    const TransferOutcome outcome = run({"duzy.bin", "Raport.pdf"}, true);
    EXPECT_EQ(outcome.kind, Kind::Transferred);
    // moved holds positions in the dropped list, not names.
    EXPECT_EQ(outcome.moved, (QList<int>{0, 1}));
    EXPECT_EQ(fakes.files.calls(Op::CopyRange), 0);
    struct stat now;
    ::stat(QFile::encodeName(dirs.target() + "/duzy.bin"), &now);
    // The same inode number under the new name shows that the file itself was moved and not a
    // fresh copy made.
    EXPECT_EQ(now.st_ino, was.st_ino);
    EXPECT_FALSE(QFile::exists(dirs.source() + "/Raport.pdf"));
    EXPECT_EQ(TransferFixture::snapshot(dirs.target()).value("Raport 2.pdf"), "raport");
}

TEST_F(SendTransferTest, ItemsThatHoldOrAlreadyLieInTheFolderAreSkipped) {
    // The destination inside a dropped folder, reached through a link.
    dirs.write("zrodlo/drzewo/cel-w-srodku/.keep", "");
    QFile::link(dirs.source() + "/drzewo/cel-w-srodku", dirs.at("skrot"));
    // The destination is given by its link, so comparing path texts would find no relation to the
    // dropped items; the real location has to be compared.
    SendDestination inside{QUuid::createUuid(), "W środku", dirs.at("skrot"), {}, false, false};
    // In order: the folder that holds the destination, with a slash at its end, the destination
    // itself, and a file already in it. Copying the first would mean copying a folder into itself.
    const QList<QUrl> drop{QUrl::fromLocalFile(dirs.source() + "/drzewo/"),
                           QUrl::fromLocalFile(dirs.source() + "/drzewo/cel-w-srodku"),
                           QUrl::fromLocalFile(dirs.source() + "/drzewo/cel-w-srodku/.keep")};
    const TransferOutcome outcome = SendTransfer(fakes.files, context).run(drop, inside, false);
    // Skipping every item is no failure: the run ends as Transferred with a count of 0.
    EXPECT_EQ(outcome.kind, Kind::Transferred);
    EXPECT_EQ(outcome.count, 0);
    EXPECT_EQ(outcome.skipped, (QList<int>{0, 1, 2}));
    EXPECT_EQ(TransferFixture::snapshot(dirs.source() + "/drzewo/cel-w-srodku").keys(),
              QStringList{".keep"});
}

TEST_F(SendTransferTest, PipesSocketsAndDevicesAreRefused) {
    ::mkfifo(QFile::encodeName(dirs.source() + "/drzewo/potok"), 0600);
    ::mkfifo(QFile::encodeName(dirs.source() + "/rura"), 0600);
    const Snapshot before = TransferFixture::snapshot(dirs.source());
    const Snapshot targetBefore = TransferFixture::snapshot(dirs.target());
    // The first pipe is dropped directly, the second lies inside a folder. For "rura" the match
    // cannot come from the file name, so the message text itself must contain the word "potok".
    for (const char* name : {"rura", "drzewo"}) {
        const TransferOutcome outcome = run({name}, false);
        EXPECT_EQ(outcome.kind, Kind::Failed) << name;
        EXPECT_TRUE(outcome.message.contains("potok")) << outcome.message.toStdString();
    }
    // The folder also holds ordinary files, so this shows that a refused folder leaves no partial
    // copy behind.
    EXPECT_EQ(TransferFixture::snapshot(dirs.target()), targetBefore);
    EXPECT_EQ(TransferFixture::snapshot(dirs.source()), before);
}

TEST_F(SendTransferTest, TwoJobsIntoOneFolderNeverOverwriteEachOther) {
    for (int i = 0; i < 20; ++i)
        dirs.write(QString("zrodlo/p%1/Raport.pdf").arg(i), QByteArray::number(i));
    std::vector<std::thread> workers;
    for (int i = 0; i < 20; ++i)
        workers.emplace_back([&, i] {
            // Only the file calls are shared between the threads; each job has its own context for
            // progress and cancelling.
            TransferContext own([] { return 0.0; });
            const QList<QUrl> drop{
                QUrl::fromLocalFile(dirs.source() + QString("/p%1/Raport.pdf").arg(i))};
            SendTransfer(fakes.files, own).run(drop, destination(), false);
        });
    for (auto& worker : workers) worker.join();
    QSet<QByteArray> contents;
    for (const QByteArray& bytes : TransferFixture::snapshot(dirs.target())) contents.insert(bytes);
    // Every source file holds a different number, so each overwritten file would make the set
    // smaller than 21. Looking for a free name and taking it must therefore be one step.
    EXPECT_EQ(contents.size(), 21);  // twenty copies and the old report
}

TEST_F(SendTransferTest, AFileSystemThatCannotRenameWithoutReplacingStillGetsWholeCopies) {
    // EINVAL is how the system says that the file system does not support a rename that refuses to
    // replace, so the transfer has to finish its copies another way.
    fakes.files.failAlways(Op::RenameNoReplace, EINVAL);
    const Snapshot before = TransferFixture::snapshot(dirs.source());
    const Snapshot targetBefore = TransferFixture::snapshot(dirs.target());
    const TransferOutcome outcome = run({"Raport.pdf", "drzewo"}, false);
    EXPECT_EQ(outcome.kind, Kind::Transferred);
    EXPECT_EQ(outcome.count, 2);
    const Snapshot after = TransferFixture::snapshot(dirs.target());
    EXPECT_EQ(after.value("Raport.pdf"), targetBefore.value("Raport.pdf"));
    EXPECT_EQ(after.value("Raport 2.pdf"), before.value("Raport.pdf"));
    EXPECT_EQ(item(after, "drzewo"), item(before, "drzewo"));
    // Neither the dropped items nor the old report start with a dot, so such a name at the top
    // level could only be something the transfer made and did not remove.
    for (const QString& name : topLevel(after))
        EXPECT_FALSE(name.startsWith(".")) << name.toStdString() << " left behind";
}

TEST_F(SendTransferTest, UnreachableOrReadOnlyFoldersTransferNothing) {
    // The path was never created. The message names the destination as the user knows it, not its
    // path.
    SendDestination gone{QUuid::createUuid(), "NAS", dirs.at("nie-ma"), {}, false, true};
    EXPECT_EQ(SendTransfer(fakes.files, context).run(urls({"Raport.pdf"}), gone, false).message,
              QString::fromUtf8("Brak połączenia z „NAS”"));
    fakes.files.failAlways(Op::Access, EACCES);
    EXPECT_EQ(run({"Raport.pdf"}, false).message, QString::fromUtf8("Brak prawa zapisu w „Cel”"));
}

// Each fault, for a copy and for a move that has to copy: whatever fails,
// no byte is lost and nothing in the destination is overwritten.
TEST_F(SendTransferTest, UnderEveryInjectedFaultNothingIsLost) {
    struct Fault {
        const char* label;
        Op op;
        // Which call of op fails, counted from 1 within a round, so a later number strikes in the
        // middle of the work.
        int call;
        int error;
        bool plainCopy = false;  // no in-kernel copy
        bool moveOnly = false;   // a step that only moves take
    };
    const Fault faults[] = {
        {"no space mid file", Op::CopyRange, 3, ENOSPC},
        {"i/o error in the tree", Op::CopyRange, 5, EIO},
        {"no permission to create", Op::CreateExclusive, 1, EPERM},
        {"no permission for a folder", Op::MakeFolder, 1, EPERM},
        {"write error at close", Op::Close, 2, EIO},
        {"no space on plain write", Op::Write, 2, ENOSPC, true},
        {"read error on plain copy", Op::Read, 3, EIO, true},
        {"folder unreadable", Op::List, 2, EIO},
        {"flush fails", Op::Sync, 2, EIO, false, true},
        {"source cannot be deleted", Op::Unlink, 1, EPERM, false, true},
        {"source folder stays", Op::RemoveFolder, 1, EBUSY, false, true},
        {"mode not carried", Op::ChangeMode, 2, EPERM},
        {"times not carried", Op::SetTimes, 4, EPERM},
        {"source vanishes", Op::Lstat, 8, ENOENT},
    };
    const QStringList names{"Raport.pdf", "duzy.bin", "drzewo"};
    for (const bool move : {false, true}) {
        for (const Fault& fault : faults) {
            // A copy never takes these steps, so the fault would not strike and the check on the
            // call count would fail.
            if (fault.moveOnly && !move) continue;
            SCOPED_TRACE(std::string(fault.label) + (move ? " (move)" : " (copy)"));
            // The previous round may have moved files and left faults and counts behind. Both are
            // reset before the snapshots and before new faults are set.
            dirs.remake();
            fakes.files.reset();
            const Snapshot before = TransferFixture::snapshot(dirs.source());
            const Snapshot targetBefore = TransferFixture::snapshot(dirs.target());
            // Makes a plain rename from the source impossible, so the move has to copy, flush and
            // then delete, which are the steps the faults aim at.
            if (move) fakes.files.onOtherDevice(QFile::encodeName(dirs.source()).toStdString());
            // Without the in-kernel copy the data goes through Read and Write, which the faults
            // marked plainCopy need.
            if (fault.plainCopy) fakes.files.failAlways(Op::CopyRange, EXDEV);
            fakes.files.failAt(fault.op, fault.call, fault.error);
            TransferContext fresh_context([] { return 0.0; });
            const TransferOutcome outcome =
                SendTransfer(fakes.files, fresh_context).run(urls(names), destination(), move);
            // Guards the table itself: if the transfer changes and makes fewer calls, a fault that
            // no longer strikes shows here instead of passing unnoticed.
            EXPECT_GE(fakes.files.calls(fault.op), fault.call) << "the fault never struck";
            // The outcome's kind is left open, because what counts for each fault is the state of
            // the files on both sides.
            expectNothingLost(before, targetBefore, names, move);
            if (outcome.kind == Kind::Failed && fault.op == Op::CopyRange) {
                // The user must see the text for the injected error itself, not for one met later
                // while cleaning up.
                EXPECT_EQ(outcome.message, (TransferError{fault.error, {}}.describe()));
            }
        }
    }
}

TEST_F(SendTransferTest, AMoveThatCannotDeleteItsSourceSaysSo) {
    fakes.files.onOtherDevice(QFile::encodeName(dirs.source()).toStdString());
    fakes.files.failAt(Op::Unlink, 1, EACCES);
    const TransferOutcome outcome = run({"Raport.pdf", "duzy.bin"}, true);
    EXPECT_EQ(outcome.kind, Kind::Failed);
    EXPECT_TRUE(
        outcome.message.contains(QString::fromUtf8("oryginał „Raport.pdf” został na miejscu")))
        << outcome.message.toStdString();
    // One source that cannot be deleted does not stop the rest: item 0 is reported as still in
    // place, while item 1 has moved completely.
    EXPECT_EQ(outcome.moved, QList<int>{1});
    EXPECT_TRUE(QFile::exists(dirs.source() + "/Raport.pdf"));
}

TEST_F(SendTransferTest, AFileChangedDuringAMoveKeepsItsSource) {
    // Only a move that copies leaves a gap between reading the data and deleting the source, and
    // the hook below uses that gap.
    fakes.files.onOtherDevice(QFile::encodeName(dirs.source()).toStdString());
    // Appended to after its data was copied, before the source goes.
    fakes.files.runAt(Op::Sync, 1, [&] {
        QFile file(dirs.source() + "/Raport.pdf");
        file.open(QIODevice::Append);
        file.write(" i dopisek");
    });
    const TransferOutcome outcome = run({"Raport.pdf"}, true);
    EXPECT_EQ(outcome.kind, Kind::Failed);
    EXPECT_TRUE(outcome.moved.isEmpty());
    // Deleting the source would have lost the appended words, so the move has to notice the change
    // and leave the file there.
    EXPECT_EQ(TransferFixture::snapshot(dirs.source()).value("Raport.pdf"), "raport i dopisek");
}

TEST_F(SendTransferTest, CancellingStopsTheCopyAndRemovesOnlyWhatItMade) {
    const Snapshot targetBefore = TransferFixture::snapshot(dirs.target());
    // By the third call the report is finished and the big file is under way. So the count is 1,
    // "Raport 2.pdf" stays, the partial big file is removed and the folder never appears.
    fakes.files.runAt(Op::CopyRange, 3, [&] { context.cancel(); });
    const TransferOutcome outcome = run({"Raport.pdf", "duzy.bin", "drzewo"}, false);
    EXPECT_EQ(outcome.kind, Kind::Cancelled);
    EXPECT_EQ(outcome.count, 1);
    Snapshot expected = targetBefore;
    expected.insert("Raport 2.pdf", "raport");
    EXPECT_EQ(TransferFixture::snapshot(dirs.target()), expected);
}

TEST_F(SendTransferTest, ProgressIsThrottledToATenthOfASecond) {
    double now = 0;
    TransferContext timed([&] { return now; });
    QList<std::pair<qint64, qint64>> reports;
    timed.report = [&](qint64 done, qint64 total) { reports.append({done, total}); };
    fakes.files.failAlways(Op::CopyRange, EXDEV);  // 1 MiB steps
    // Time jumps to 0.2 s at the second write. The first MiB falls at 0 s and goes unreported, the
    // second is reported, and the third comes no later than the second, so only the forced report
    // at the end shows it.
    fakes.files.runAt(Op::Write, 2, [&] { now += 0.2; });
    SendTransfer(fakes.files, timed).run(urls({"duzy.bin"}), destination(), false);
    const qint64 mb = 1 << 20;
    // Forced at the start and after the item; between them once, after 0.2 s.
    EXPECT_EQ(reports,
              (QList<std::pair<qint64, qint64>>{{0, 3 * mb}, {2 * mb, 3 * mb}, {3 * mb, 3 * mb}}));
}

}  // namespace
