/*
 * Runs SendStore from its public calls down to real files in a temporary tree, with clock,
 * defaults, sounds, workspace and folder panels faked. A transfer starts as a question from offer,
 * becomes a job on confirmChoice and ends as a result that expires on the fake clock. Work done
 * off the main thread reaches a test only while events are handled, so tests wait on a signal or a
 * condition, or call drain and then processEvents. TrayStore and ActivityCenter are shared
 * instances that outlive a single store, so tests that fill the shelf also clear it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include "SendFakes.h"
#include "TransferFixture.h"
#include "activities/ActivityCenter.h"
#include "core/ActivationPolicy.h"
#include "fakes/FakePlatform.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"
#include "send/SendStore.h"
#include "send/TrayStore.h"
#include "support/QtPrinters.h"

namespace {

using Op = FaultyFileOperations::Op;

class SendStoreTest : public ::testing::Test {
protected:
    FakePlatform platform;
    // Has to follow platform: members are constructed in the order they are declared, and this
    // constructor installs its fakes through Platform.
    SendFakes fakes;
    TransferFixture dirs;

    void SetUp() override { dirs.makeStandardTree(); }

    // The raw bytes in the defaults, read past the store, so a test can tell what was saved from
    // what is merely in memory.
    QByteArray stored() const { return platform.defaults.data("send.destinations"); }
    // Drains first, so the file is read after the store's pending work. Dropping empty parts
    // removes the piece after the final line break, which makes last() a real log line.
    QStringList logLines(SendStore& store) const {
        store.drain();
        QFile file(platform.paths.logFile("send.log"));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // Makes the folder as well as its URL, since a path that does not exist is refused as a
    // destination. Calling it again for an existing folder does no harm.
    QUrl folder(const QString& name) const {
        QDir().mkpath(dirs.at(name));
        return QUrl::fromLocalFile(dirs.at(name));
    }
    QUrl source(const QString& name) const {
        return QUrl::fromLocalFile(dirs.source() + "/" + name);
    }
    // Runs a drop on the destination to its end.
    void transfer(SendStore& store, const QUuid& id, const QList<QUrl>& urls, bool move) {
        QSignalSpy results(&store, &SendStore::resultsChanged);
        store.offer(urls, id);
        store.confirmChoice(move);
        // The job is listed as soon as confirmChoice returns, and its result can arrive only once
        // events run in the wait below. A refused offer would therefore stop here at once, not
        // after the long wait.
        ASSERT_TRUE(store.jobs().contains(id));
        // A failed ASSERT leaves this helper only; the calling test goes on and reports its own
        // failures too.
        ASSERT_TRUE(results.wait(20000));
    }
};

TEST_F(SendStoreTest, DestinationsRoundTripAsJsonData) {
    const QUuid id = QUuid::fromString("{6f1c0b9e-0a43-4a8b-9d3e-2f6c1a7b8e90}");
    {
        // The inner scope ends this store before the second one is made, so what the second one
        // knows can only have come through the defaults.
        SendStore store;
        EXPECT_TRUE(store.destinations().isEmpty());
        store.setDestinations({SendDestination{id, "Cel", dirs.target(), {}, true, false}});
    }
    const QJsonObject object = QJsonDocument::fromJson(stored()).array().first().toObject();
    // The id is stored in upper case without braces, though it was given in lower case with them;
    // loading it must still yield an equal QUuid.
    EXPECT_EQ(object.value("id").toString(), "6F1C0B9E-0A43-4A8B-9D3E-2F6C1A7B8E90");
    EXPECT_EQ(object.value("bookmark").toString(), "");
    EXPECT_EQ(object.value("move").toBool(), true);
    SendStore again;
    ASSERT_EQ(again.destinations().size(), 1);
    EXPECT_EQ(again.destinations().first().id, id);
    // Both stores append to the same log, so the first line is from the empty start and the last
    // from the store that loaded one destination.
    EXPECT_TRUE(logLines(again).first().endsWith("+0000 init: wczytano miejsc=0"));
    EXPECT_TRUE(logLines(again).last().endsWith("+0000 init: wczytano miejsc=1"));
}

// The second entry lacks only its "network" key. That is enough to reject the list, including the
// complete entry before it.
TEST_F(SendStoreTest, AStoredListWithOneBadEntryIsIgnoredWhole) {
    const QByteArray data = R"([{"id":"6F1C0B9E-0A43-4A8B-9D3E-2F6C1A7B8E90","name":"a","path":"/a",
        "bookmark":"","move":false,"network":false},
        {"id":"7F1C0B9E-0A43-4A8B-9D3E-2F6C1A7B8E90","name":"b","path":"/b","bookmark":"","move":false}])";
    platform.defaults.setValue("send.destinations", data);
    SendStore store;
    EXPECT_TRUE(store.destinations().isEmpty());
    EXPECT_EQ(stored(), data);  // kept until the next save
}

TEST_F(SendStoreTest, AddingRepointingAndTheLimitOfSix) {
    SendStore store;
    const auto first = store.addFolder(folder("a"));
    ASSERT_TRUE(first);
    EXPECT_EQ(store.addFolder(QUrl::fromLocalFile(dirs.at("a") + "/")), first);  // one folder, once
    // Sets the move flag on the first destination, so that the re-pointing further down has a
    // value other than the default to preserve.
    store.setDestinations([&] {
        auto list = store.destinations();
        list[0].move = true;
        return list;
    }());
    // One folder is there already and these five fill the list to six. The next one is refused
    // with nullopt, and the stored bytes must not change either.
    for (const char* name : {"b", "c", "d", "e", "f"}) EXPECT_TRUE(store.addFolder(folder(name)));
    const QByteArray six = stored();
    EXPECT_EQ(store.addFolder(folder("g")), std::nullopt);
    EXPECT_EQ(store.destinations().size(), 6);
    EXPECT_EQ(stored(), six);

    // Re-pointing keeps id, move flag and place.
    EXPECT_EQ(store.addFolder(folder("z"), first), first);
    EXPECT_EQ(store.destinations().first().path, dirs.at("z"));
    EXPECT_EQ(store.destinations().first().name, "z");
    EXPECT_TRUE(store.destinations().first().move);
    // An id that is gone adds, here refused by the limit.
    const QUuid gone = QUuid::createUuid();
    // When an id is passed in, the refusal hands that same id back instead of nullopt, so the
    // unchanged size is what shows that nothing was added.
    EXPECT_EQ(store.addFolder(folder("h"), gone), gone);
    EXPECT_EQ(store.destinations().size(), 6);
}

TEST_F(SendStoreTest, AddFoldersTakesFoldersOnly) {
    SendStore store;
    // The files are looked at off the main thread.
    const auto added = [&](const QList<QUrl>& urls) {
        // An empty optional means that no answer has come yet, which a plain bool could not tell
        // apart from the answer false.
        std::optional<bool> answer;
        store.addFolders(urls, [&](bool any) { answer = any; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
        return answer.value_or(false);
    };
    EXPECT_FALSE(added({source("Raport.pdf"), QUrl("https://example.org/")}));
    // One folder among the URLs is enough for true; the file beside it is passed over and does not
    // spoil the call.
    EXPECT_TRUE(added({source("Raport.pdf"), source("drzewo")}));
    EXPECT_TRUE(added({source("drzewo")}));  // already saved counts
    EXPECT_EQ(store.destinations().size(), 1);
}

TEST_F(SendStoreTest, TheFolderPanelAddsOrGivesNothingBack) {
    SendStore store;
    // Answers are kept in the order they arrive. The second panel is cancelled first and so fills
    // answers[0], while the confirmed one comes later because its folder is looked at first.
    std::vector<std::optional<QUuid>> answers;
    for (int i = 0; i < 2; ++i)
        store.chooseFolder(std::nullopt, [&](std::optional<QUuid> id) { answers.push_back(id); });
    EXPECT_EQ(ActivationPolicy::shared().count(), 2);
    ASSERT_EQ(fakes.folderChooser.panels.size(), 2);
    EXPECT_EQ(fakes.folderChooser.panels[0]->prompt, "Wybierz");
    fakes.folderChooser.panels[1]->cancel();
    fakes.folderChooser.panels[0]->confirm(folder("a"));
    // Each open panel holds one count of the activation policy. Both are given back when the
    // panels close, before the check of the chosen folder has been waited for.
    EXPECT_EQ(ActivationPolicy::shared().count(), 0);
    store.drain();  // whether the choice is a folder
    // The drain waits for the background check; handling events then lets its answer reach the
    // callback on this thread. Without both steps the answer could still be outstanding.
    QCoreApplication::processEvents();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], std::nullopt);
    EXPECT_EQ(answers[1], store.destinations().first().id);
    EXPECT_EQ(store.openPanel(), nullptr);

    // A choice that is no folder (any more) adds nothing.
    store.chooseFolder(std::nullopt, [&](std::optional<QUuid> id) { answers.push_back(id); });
    fakes.folderChooser.panels.last()->confirm(QUrl::fromLocalFile(dirs.at("gone")));
    store.drain();
    QCoreApplication::processEvents();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2], std::nullopt);
    EXPECT_EQ(store.destinations().size(), 1);
}

// Each offer's callback must run once, whether the question is refused, replaced, expired,
// confirmed or cancelled. The counters would show a second call as well as a missing one.
TEST_F(SendStoreTest, TheQuestionEndsExactlyOnceOnEveryPath) {
    SendStore store;
    const QUuid id = *store.addFolder(QUrl::fromLocalFile(dirs.target()));
    int firstDone = 0, secondDone = 0, refused = 0;
    store.offer({source("Raport.pdf")}, QUuid::createUuid(), [&] { ++refused; });  // unknown
    store.offer({}, id, [&] { ++refused; });                                       // empty
    EXPECT_EQ(refused, 2);
    store.offer({source("Raport.pdf")}, id, [&] { ++firstDone; });
    platform.clock.advance(10);
    store.offer({source("duzy.bin")}, id, [&] { ++secondDone; });  // replaces
    EXPECT_EQ(firstDone, 1);
    // The clock now stands at 20.5 s. The first question would be past its time, but the open one
    // is only 10.5 s old and must survive. Ten seconds later it is 20.5 s old itself and expires.
    platform.clock.advance(10.5);  // the first question's expiry finds another one
    ASSERT_TRUE(store.choice());
    EXPECT_EQ(store.choice()->urls, QList<QUrl>{source("duzy.bin")});
    platform.clock.advance(10);
    EXPECT_FALSE(store.choice());
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(firstDone, 1);
    // No question is open any more, so cancelling must not call the expired question's callback
    // again.
    store.cancelChoice();
    EXPECT_EQ(secondDone, 1);

    int webDone = 0;
    // A web address is enough to open a question, yet it gives nothing to copy. Confirming
    // therefore settles the callback without starting a job.
    store.offer({QUrl("https://example.org/a")}, id, [&] { ++webDone; });
    store.confirmChoice(false);  // nothing to transfer, still settled
    EXPECT_EQ(webDone, 1);
    EXPECT_FALSE(store.choice());
    EXPECT_TRUE(store.jobs().isEmpty());
}

TEST_F(SendStoreTest, ACopyRunsWithRowsAResultAndAnActivity) {
    SendStore store;
    const QUuid id = *store.addFolder(QUrl::fromLocalFile(dirs.target()));
    QSignalSpy results(&store, &SendStore::resultsChanged);
    store.offer({source("Raport.pdf"), source("drzewo")}, id);
    store.confirmChoice(false);
    ASSERT_EQ(store.transferRows().size(), 2);
    // A row id is the destination's id in upper case, a dash and the item's position counted from
    // 0, so the second item ends in "-1".
    EXPECT_EQ(store.transferRows()[1].id, id.toString(QUuid::WithoutBraces).toUpper() + "-1");
    EXPECT_EQ(store.transferRows()[1].file, "drzewo");
    int doneAtOnce = 0;
    // The destination still has a running job, so this offer is turned down, and its callback runs
    // before offer returns.
    store.offer({source("duzy.bin")}, id, [&] { ++doneAtOnce; });  // busy
    EXPECT_EQ(doneAtOnce, 1);
    EXPECT_EQ(platform.defaults.stringValue("drop.lastWidget"), "send");
    ASSERT_TRUE(results.wait(20000));

    EXPECT_TRUE(store.jobs().isEmpty());
    // The number counts dropped items, not files: the folder "drzewo" is one, whatever lies in it.
    EXPECT_EQ(store.results().value(id), (SendStore::Result{true, "Skopiowano: 2"}));
    ASSERT_TRUE(ActivityCenter::shared().current());
    EXPECT_EQ(ActivityCenter::shared().current()->icon, "folder.fill.badge.plus");
    EXPECT_EQ(ActivityCenter::shared().current()->value, "Skopiowano: 2");
    EXPECT_EQ(platform.systemSounds.played.count("Beep"), 0);
    // The result is still there after 4.9 s and gone after 5.1 s, which brackets its lifetime from
    // both sides.
    platform.clock.advance(4.9);
    EXPECT_TRUE(store.results().contains(id));
    platform.clock.advance(0.2);
    EXPECT_FALSE(store.results().contains(id));
}

// The folder opens in a program that shows folders; without one the
// destination's tile says which to install, as a failed result does.
TEST_F(SendStoreTest, TheFolderOpensOrTheTileSaysWhatToInstall) {
    SendStore store;
    const QUuid id = *store.addFolder(QUrl::fromLocalFile(dirs.target()));
    auto open = [&] {
        store.openFolder(id);
        // Waits for either outcome, an opened folder or a result on the tile, so the same helper
        // serves the success and the failure case.
        return QTest::qWaitFor(
            [&] {
                return !platform.workspace.openedFolders.isEmpty() || store.results().contains(id);
            },
            5000);
    };
    ASSERT_TRUE(open());
    EXPECT_EQ(platform.workspace.openedFolders, QStringList{dirs.target()});
    EXPECT_FALSE(store.results().contains(id));

    // Without clearing, the folder opened before would satisfy the wait at once, and the failure
    // would be checked too early.
    platform.workspace.openedFolders.clear();
    platform.workspace.folderFailure = "Brak menedżera plików";
    ASSERT_TRUE(open());
    EXPECT_EQ(store.results().value(id), (SendStore::Result{false, "Brak menedżera plików"}));
    platform.clock.advance(SendStore::kResultLifetime + 0.1);
    EXPECT_FALSE(store.results().contains(id));
}

TEST_F(SendStoreTest, AMoveRemembersItsChoiceAndTakesMovedFilesOffTheShelf) {
    SendStore store;
    const QUuid id = *store.addFolder(QUrl::fromLocalFile(dirs.target()));
    TrayStore::shared().add({source("Raport.pdf"), source("duzy.bin")});
    transfer(store, id, {source("Raport.pdf")}, true);
    EXPECT_TRUE(store.destinations().first().move);
    // The remembered choice is checked in the stored data too, so it would also hold for a store
    // made later.
    EXPECT_TRUE(SendDestination::decode(stored())->first().move);
    EXPECT_EQ(store.results().value(id).text, "Przeniesiono: 1");
    EXPECT_EQ(TrayStore::shared().items(), QList<QUrl>{source("duzy.bin")});
    // The shelf is shared by the whole test program, so what is left on it would show up in later
    // tests.
    TrayStore::shared().clear();
}

TEST_F(SendStoreTest, AFailedMoveBeepsAndNamesWhatAlreadyMoved) {
    SendStore store;
    const QUuid id = *store.addFolder(QUrl::fromLocalFile(dirs.target()));
    TrayStore::shared().add({source("Raport.pdf"), source("duzy.bin")});
    // The report takes two names (one is taken), the big file the third.
    fakes.files.failAt(Op::RenameNoReplace, 3, EIO);
    transfer(store, id, {source("Raport.pdf"), source("duzy.bin")}, true);
    const SendStore::Result result = store.results().value(id);
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(result.text.endsWith(" (przeniesiono już: 1)")) << result.text.toStdString();
    EXPECT_EQ(platform.systemSounds.played.count("Beep"), 1);
    // The job failed as a whole, but the report had already moved and so leaves the shelf. Only
    // the file still at its source stays.
    EXPECT_EQ(TrayStore::shared().items(), QList<QUrl>{source("duzy.bin")});
    TrayStore::shared().clear();
}

TEST_F(SendStoreTest, RemovingADestinationStopsItsTransferWithoutABeep) {
    SendStore store;
    const QUuid id = *store.addFolder(QUrl::fromLocalFile(dirs.target()));
    // With the in-kernel copy refused, the data goes through plain writes, which is what makes the
    // Write hook below fire.
    fakes.files.failAlways(Op::CopyRange, EXDEV);
    fakes.files.runAt(Op::Write, 1, [&] {
        // The hook runs on the transfer's thread. The blocking call runs remove on the store's
        // thread and holds the copy until it returns, so the stop is in place before the write
        // goes on. It would deadlock if both were one thread.
        QMetaObject::invokeMethod(
            &store, [&] { store.remove(id); }, Qt::BlockingQueuedConnection);
    });
    transfer(store, id, {source("duzy.bin")}, false);
    // The result is kept under the id even though the destination itself is gone from the list.
    EXPECT_EQ(store.results().value(id), (SendStore::Result{false, "Przerwano"}));
    EXPECT_EQ(platform.systemSounds.played.count("Beep"), 0);
    EXPECT_TRUE(store.destinations().isEmpty());
    EXPECT_EQ(TransferFixture::snapshot(dirs.target()).keys(), QStringList{"Raport.pdf"});
}

TEST_F(SendStoreTest, RowFractions) {
    const QUuid older = QUuid::createUuid(), newer = QUuid::createUuid();
    const QDateTime t0(QDate(2026, 12, 16), QTime(9, 0));
    auto job = [&](qint64 done, qint64 total, QList<SendStore::FileItem> items, QDateTime started) {
        return SendStore::Job{done, total, items.size(), "NAS", false, items, started};
    };
    // Bytes are handed to the files in order. With 101 of 150 done, "a" takes its 100, "pusty"
    // needs none and is complete, and "b" has 1 of 50, which is 0.02. More bytes done than the
    // total still gives 1, never more.
    const struct {
        qint64 done, total;
        QList<double> fractions;
    } cases[] = {
        {50, 0, {0, 0, 0}},  // not measured yet
        {0, 150, {0, 0, 0}},
        {100, 150, {1, 0, 0}},  // the empty file waits for the bytes
                                // before it
        {101, 150, {1, 1, 0.02}},
        {150, 150, {1, 1, 1}},
        {400, 150, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        // The ids are random, so their order says nothing; the rows must follow the start times,
        // with the job begun a second later coming last.
        const auto rows = SendStore::rowsFor(
            {{newer, job(0, 0, {{"n", 1}}, t0.addSecs(1))},
             {older, job(c.done, c.total, {{"a", 100}, {"pusty", 0}, {"b", 50}}, t0)}});
        ASSERT_EQ(rows.size(), 4);
        EXPECT_EQ(rows[3].file, "n");  // the older job first
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(rows[i].fraction, c.fractions[i]) << c.done << i;
    }
}

TEST_F(SendStoreTest, TheLogIsAppendedToNeverTruncated) {
    const QString path = platform.paths.logFile("send.log");
    QDir().mkpath(platform.paths.logsDir());
    // The old line is written before the store exists, so opening the log at start is covered as
    // well as appending to it.
    QFile old(path);
    old.open(QIODevice::WriteOnly);
    old.write("dawna linia\n");
    old.close();
    SendStore store;
    store.log("wiadomość");
    const QStringList lines = logLines(store);
    EXPECT_EQ(lines.first(), "dawna linia");
    // The fake clock has not moved since the line was logged, so the stamp can be compared to the
    // second. It is in UTC, hence the fixed +0000.
    const QString now = platform.clock.now().toUTC().toString("yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(lines.last(), now + QString::fromUtf8(" +0000 wiadomość"));
}

}  // namespace
