/*
 * Exercises UserDefaults, a typed key-value store kept in a JSON file that other programs may
 * write at the same time. The tests go from values in memory, through delayed and failed writes,
 * to edits by others that cross with ours, damaged files, the size limit and changes saved over a
 * quit. Many follow one path: write the file directly, open a store on it, step the fake clock so
 * that the store's delays run out, call flush(), then open a second store on the same path to see
 * what reached the disk.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "fakes/FakeClock.h"
#include "fakes/FakePlatform.h"
#include "platform/FolderWatch.h"
#include "platform/UserDefaults.h"
#include "support/QtPrinters.h"

namespace {

// A store made in a test's body is destroyed before these members, so the fake platform and the
// folder are still there when its destructor writes pending changes.
class UserDefaultsTest : public ::testing::Test {
protected:
    FakePlatform platform;
    QTemporaryDir dir;
    QString path() const { return dir.path() + "/Brimlet/settings.json"; }
    // Outside the Brimlet folder, so the log can still be written when a test spoils that folder.
    QString logPath() const { return dir.path() + "/logs/settings.log"; }
    // A missing file and an empty one both give an empty array.
    QByteArray fileText() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Creates the folder first, since a store may not have made it yet, and replaces earlier
    // content. A failed ASSERT leaves this helper but not the test that called it.
    void writeFile(const QByteArray& text) const {
        QDir().mkpath(dir.path() + "/Brimlet");
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Hidden entries are asked for because the temporaries of a write start with a dot.
    QStringList folderEntries(const QString& pattern) const {
        return QDir(dir.path() + "/Brimlet")
            .entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System);
    }
    // With no match or several, the names come back in parentheses, "()" for none, so a failed
    // comparison shows what the folder held.
    QByteArray onlyFile(const QString& pattern) const {
        const QStringList names = folderEntries(pattern);
        if (names.size() != 1) return "(" + names.join(", ").toUtf8() + ")";
        QFile file(dir.path() + "/Brimlet/" + names.front());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Steps the clock past the reading delay for a while, so that what the
    // file's watch heard is read.
    void hearAWhile() {
        // File events arrive in real time through the event loop, while the reading delay runs on
        // the fake clock, so each round moves both. Ten rounds take at least 300 ms.
        for (int round = 0; round < 10; ++round) {
            platform.clock.advance(UserDefaults::kReloadDelay);
            QTest::qWait(30);
        }
    }
    // Steps the clock past the reading delay until `done`, while the change
    // of the file is heard.
    bool heard(const std::function<bool()>& done) {
        // The clock moves once for each poll, so the fake time that has passed afterwards depends
        // on how long the wait took. A test that needs an exact moment has to advance the clock
        // itself.
        return QTest::qWaitFor([&] {
            platform.clock.advance(UserDefaults::kReloadDelay);
            return done();
        });
    }
};

// A settings file holding a good "skin" and one more value given as raw JSON.
QByteArray fileWith(const QByteArray& rawValue) {
    // rawValue is pasted in as it stands, so it must be well-formed JSON: otherwise the whole file
    // counts as damaged, not just this one value.
    return R"({"format": "brimlet-defaults-1", "values": {
        "skin": {"t": "string", "v": "mint"},
        "todo.items": {"t": "data", "v": "W10="},
        "bad": )" +
           rawValue + "}}";
}

// A registered default answers reads but does not count as stored. Removing the key takes away the
// stored false and lets the registered true show again.
TEST_F(UserDefaultsTest, StoredValueWinsOverRegisteredAndRemoveFallsBack) {
    UserDefaults d;
    d.registerDefaults({{"hotkey", true}});
    EXPECT_TRUE(d.boolValue("hotkey"));
    EXPECT_FALSE(d.hasStoredValue("hotkey"));
    d.setValue("hotkey", false);
    EXPECT_FALSE(d.boolValue("hotkey"));
    d.remove("hotkey");
    EXPECT_TRUE(d.boolValue("hotkey"));
    EXPECT_FALSE(d.value("absent").isValid());
}

// The test is on the type as well as the value: the text "false", the number 0, an empty string
// and an invalid QVariant all leave the switch on.
TEST_F(UserDefaultsTest, OnlyABooleanFalseTurnsASwitchOff) {
    UserDefaults d;
    struct Case {
        QVariant stored;
        bool on;
    } cases[] = {{QVariant(), true},         {QVariant(false), false},  {QVariant(true), true},
                 {QVariant("no"), true},     {QVariant("false"), true}, {QVariant(0), true},
                 {QVariant(QString()), true}};
    for (const Case& c : cases) {
        d.setValue("activity.usb", c.stored);
        EXPECT_EQ(d.isOn("activity.usb"), c.on) << c.stored.toString().toStdString();
    }
}

TEST_F(UserDefaultsTest, TypesSurviveAReload) {
    {
        // There is no flush here: the store's destructor writes the values, so this block has to
        // close before the second store opens the file.
        UserDefaults d(path());
        d.setValue("b", true);
        d.setValue("i", 42);
        d.setValue("d", 1.0);
        d.setValue("s", "radio,,radio");
        d.setValue("empty", "");
        d.setValue("list", QStringList{"a", "b"});
        // The length is given because the data starts with a zero byte, at which a plain C string
        // would end.
        d.setValue("data", QByteArray("\x00\xff", 2));
        d.setValue("dict", QVariantMap{{"n", 1}, {"x", 2.5}, {"t", "y"}});
        d.setValue("array", QVariantList{1, "two", false});
    }
    UserDefaults d(path());
    EXPECT_EQ(d.value("b").typeId(), QMetaType::Bool);
    // Stored as an int, read back as a 64-bit integer: whole numbers come back from the file in
    // one type, whatever their width was.
    EXPECT_EQ(d.value("i").typeId(), QMetaType::LongLong);
    EXPECT_EQ(d.intValue("i"), 42);
    EXPECT_EQ(d.value("d").typeId(), QMetaType::Double);  // 1.0 stays a Double
    EXPECT_EQ(d.stringValue("s"), "radio,,radio");
    ASSERT_TRUE(d.optionalString("empty").has_value());  // "" is not absent
    EXPECT_EQ(*d.optionalString("empty"), "");
    EXPECT_FALSE(d.optionalString("absent").has_value());
    EXPECT_EQ(d.stringList("list"), (QStringList{"a", "b"}));
    EXPECT_EQ(d.data("data"), QByteArray("\x00\xff", 2));
    const QVariantMap dict = d.dictionary("dict");
    EXPECT_EQ(dict.value("n").typeId(), QMetaType::LongLong);
    EXPECT_EQ(dict.value("x").toDouble(), 2.5);
    const QVariantList array = d.array("array");
    ASSERT_EQ(array.size(), 3);
    EXPECT_EQ(array[2].typeId(), QMetaType::Bool);
    // A typed read of another type gives the fallback.
    EXPECT_EQ(d.stringValue("i", "fallback"), "fallback");
    // The key holds a text, so a read as bool gives the fallback passed in.
    EXPECT_TRUE(d.boolValue("s", true));
}

TEST_F(UserDefaultsTest, ChangeSignalNamesTheKeyOnlyOnARealChange) {
    UserDefaults d;
    QSignalSpy spy(&d, &UserDefaults::changed);
    // Three of the five calls change something: ocean, gold and the first remove. Setting the same
    // value again and removing an absent key must stay silent.
    d.setValue("skin", "ocean");
    d.setValue("skin", "ocean");
    d.setValue("skin", "gold");
    d.remove("skin");
    d.remove("skin");
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(0).at(0).toString(), "skin");
}

TEST_F(UserDefaultsTest, WritesAtomicallyWithoutLeftovers) {
    UserDefaults d(path());
    d.setValue("skin", "mint");
    d.flush();
    const QStringList files = QDir(dir.path() + "/Brimlet").entryList(QDir::Files);
    EXPECT_EQ(files, QStringList{"settings.json"});
}

TEST_F(UserDefaultsTest, CorruptFileIsMovedAsideNotLost) {
    QDir().mkpath(dir.path() + "/Brimlet");
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{ not json");
    f.close();

    UserDefaults d(path());
    EXPECT_FALSE(d.value("skin").isValid());
    const QStringList aside =
        QDir(dir.path() + "/Brimlet").entryList({"settings.json.corrupt-*"}, QDir::Files);
    // One file set aside with its bytes unchanged: a file that does not parse is renamed, not
    // emptied or overwritten.
    ASSERT_EQ(aside.size(), 1);
    QFile kept(dir.path() + "/Brimlet/" + aside.front());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "{ not json");

    EXPECT_TRUE(d.problem().contains("uszkodzony")) << d.problem().toStdString();

    // The damaged file is out of the way, so a new one can be written under the same name. The
    // notice stays in this store, though the save succeeded.
    d.setValue("skin", "gold");
    d.flush();
    EXPECT_EQ(UserDefaults(path()).stringValue("skin"), "gold");
    EXPECT_TRUE(d.problem().contains(aside.front())) << "said for the rest of the run";
}

TEST_F(UserDefaultsTest, AValueThatDoesNotDecodeHidesOnlyItselfAndIsKept) {
    struct Case {
        const char* name;
        // The raw text of the value, also searched for in the file afterwards. Each one is valid
        // JSON, so the file parses and just this value fails to decode.
        QByteArray raw;
    } cases[] = {
        {"unknown type", "{\"t\": \"colour\", \"v\": \"red\"}"},
        {"nested too deep",
         "{\"t\": \"array\", \"v\": " + QByteArray(10000, '[') + QByteArray(10000, ']') + "}"},
        {"wrong member type", "{\"t\": \"strings\", \"v\": [1, 2]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(fileWith(c.raw));
        {
            UserDefaults d(path());
            EXPECT_EQ(d.stringValue("skin"), "mint");
            EXPECT_EQ(d.data("todo.items"), "[]");
            EXPECT_FALSE(d.value("bad").isValid());
            EXPECT_TRUE(d.problem().isEmpty());
            // Changing another key rewrites the whole file when the store ends, so an undecoded
            // value has to be carried through that write.
            d.setValue("skin", "gold");
        }
        // The search is for the exact bytes, spaces included, so the value must be written back as
        // it was read and not formatted anew.
        EXPECT_TRUE(fileText().contains(c.raw)) << "the stored bytes stay for a newer version";
        EXPECT_EQ(UserDefaults(path()).stringValue("skin"), "gold");
        EXPECT_TRUE(QDir(dir.path() + "/Brimlet").entryList({"*.corrupt-*"}).isEmpty());
        QFile::remove(path());
    }
    // Setting the key replaces what could not be read.
    writeFile(fileWith("{\"t\": \"colour\", \"v\": \"red\"}"));
    {
        UserDefaults d(path());
        d.setValue("bad", "fixed");
    }
    EXPECT_FALSE(fileText().contains("colour"));
    EXPECT_EQ(UserDefaults(path()).stringValue("bad"), "fixed");
}

TEST_F(UserDefaultsTest, AWrongTypedValueReadsAsTheRegisteredDefault) {
    UserDefaults d;
    d.registerDefaults({{"openOnHover", true}, {"volume", 0.5}, {"skin", "mint"}});
    d.setValue("openOnHover", "no");
    d.setValue("volume", "loud");
    // Nothing is converted or dropped on storing: the number 3 stays under "skin". The type asked
    // for decides, so stringValue falls back to "mint" while intValue finds the 3.
    d.setValue("skin", 3);
    EXPECT_TRUE(d.boolValue("openOnHover"));
    EXPECT_EQ(d.doubleValue("volume"), 0.5);
    EXPECT_EQ(d.stringValue("skin"), "mint");
    EXPECT_EQ(d.intValue("skin"), 3);  // a right-typed stored value still wins
    EXPECT_TRUE(d.boolValue("unregistered", true));
}

TEST_F(UserDefaultsTest, ChangesAreWrittenTogetherAfterAMomentKeepingTheMode) {
    writeFile(fileWith("{\"t\": \"bool\", \"v\": true}"));
    // A write that replaces the file makes a new one with a mode of its own, so the old mode has
    // to be carried over. 0600 keeps the settings private to the user.
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0600), 0);
    UserDefaults d(path());
    // The clock stands still during the twenty changes, so the write delay cannot run out and the
    // file must still lack any draft.
    for (int i = 0; i < 20; ++i) d.setValue("note", QString("draft %1").arg(i));
    EXPECT_FALSE(fileText().contains("draft")) << "nothing is written at each keystroke";
    // Passing the delay starts the write, and flush() sees it to its end before the file is read.
    // One write carries the last of the twenty values.
    platform.clock.advance(UserDefaults::kWriteDelay);
    d.flush();
    EXPECT_TRUE(fileText().contains("draft 19"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &info), 0);
    // The mask drops the file type bits, which st_mode holds beside the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(UserDefaultsTest, AFailedWriteKeepsTheChangesRetriesAndSaysSo) {
    struct Case {
        const char* name;
        // Makes the write fail, and mend clears the way again. The first case puts a folder where
        // the file belongs, the second a file where its folder belongs.
        std::function<void()> spoil;
        std::function<void()> mend;
    } cases[] = {
        {"the file is a folder", [&] { QDir().mkpath(path()); },
         [&] { QDir(path()).removeRecursively(); }},
        {"the folder is a file",
         [&] {
             QDir(dir.path() + "/Brimlet").removeRecursively();
             QFile file(dir.path() + "/Brimlet");
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         [&] { QFile::remove(dir.path() + "/Brimlet"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        {
            UserDefaults d(path(), logPath());
            QSignalSpy problems(&d, &UserDefaults::problemChanged);
            d.setValue("todo.items", QByteArray("[\"kup mleko\"]"));
            platform.clock.advance(UserDefaults::kWriteDelay);
            // The clock is advanced once and the signal then awaited in real time, as the outcome
            // of a write reaches the store through the event loop.
            ASSERT_TRUE(problems.wait(5000));
            EXPECT_TRUE(d.problem().startsWith("Nie udało się zapisać ustawień"));
            EXPECT_EQ(d.data("todo.items"), "[\"kup mleko\"]") << "kept in memory";

            c.mend();
            // No value is set again here: passing the retry delay must be enough to write the
            // change still held in memory, and the success clears the notice.
            platform.clock.advance(UserDefaults::kRetryDelay);
            ASSERT_TRUE(problems.wait(5000));
            EXPECT_EQ(d.problem(), "");
        }
        EXPECT_EQ(UserDefaults(path()).data("todo.items"), "[\"kup mleko\"]");
        QFile log(logPath());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(log.readAll().contains("zapis nieudany"));
        // The next case spoils the same path, and its log check must not find this case's line.
        QFile::remove(path());
        QFile::remove(logPath());
    }
}

// Another program's settings file, as a hand edit or a sync tool leaves it.
QByteArray othersFile(const QByteArray& skin) {
    return R"({"format": "brimlet-defaults-1", "values": {
        "skin": {"t": "string", "v": ")" +
           skin + R"("},
        "hand.edit": {"t": "bool", "v": true}}})";
}

// One way another program may save a file. The two ways look different to a watcher, so both are
// tried.
struct Edit {
    const char* name;
    std::function<void(const QString& path, const QByteArray& text)> write;
};

// The order matters: later tests pick kEdits[0] for a write in place and kEdits[1] for a rename.
const Edit kEdits[] = {
    {"written in place",
     [](const QString& path, const QByteArray& text) {
         // The same file stays at the path, but it is empty for a moment between the truncation
         // and the write.
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
         file.write(text);
     }},
    {"replaced by a rename",
     [](const QString& path, const QByteArray& text) {
         // The new file lies in the same folder, so the rename stays within one file system and
         // swaps it in whole. A watch on the old file alone would not hear of the content now at
         // the path.
         QFile file(path + ".new");
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(text);
         file.close();
         ASSERT_EQ(::rename(QFile::encodeName(path + ".new").constData(),
                            QFile::encodeName(path).constData()),
                   0);
     }},
};

TEST_F(UserDefaultsTest, AnotherProgramsEditIsTakenInAndKeptByTheNextSave) {
    for (const Edit& edit : kEdits) {
        SCOPED_TRACE(edit.name);
        writeFile(othersFile("mint"));
        UserDefaults d(path());
        d.setValue("todo.items", QByteArray("[1]"));
        d.flush();
        QSignalSpy changes(&d, &UserDefaults::changed);

        edit.write(path(), othersFile("ocean"));
        ASSERT_TRUE(heard([&] { return d.stringValue("skin") == "ocean"; }));
        EXPECT_EQ(changes.count(), 2) << "skin, and the to-dos the edit dropped";
        EXPECT_FALSE(d.hasStoredValue("todo.items"));

        // Setting an unrelated key makes the store write again, which must not bring back the
        // values it held before the edit.
        d.setValue("note", QString("x"));
        d.flush();
        const UserDefaults after(path());
        EXPECT_EQ(after.stringValue("skin"), "ocean");
        EXPECT_TRUE(after.boolValue("hand.edit"));
        EXPECT_EQ(after.stringValue("note"), "x");
        QFile::remove(path());
    }
}

TEST_F(UserDefaultsTest, ASaveWritesOnlyTheKeysChangedHereOverTheFileAsItNowStands) {
    for (const Edit& edit : kEdits) {
        SCOPED_TRACE(edit.name);
        writeFile(othersFile("mint"));
        UserDefaults d(path());
        d.setValue("todo.items", QByteArray("[1]"));
        d.flush();
        // A second instance, or a sync tool, writes before this one hears it.
        edit.write(path(), othersFile("ocean"));
        // No event loop runs between the edit and the flush, so the store still holds "mint". The
        // save must therefore read the file afresh and lay just these two changes over it: the new
        // to-dos and the removal of "hand.edit", which the edit put back.
        d.setValue("todo.items", QByteArray("[1,2]"));
        d.remove("hand.edit");
        d.flush();
        const UserDefaults after(path());
        EXPECT_EQ(after.stringValue("skin"), "ocean") << "not put back to mint";
        EXPECT_EQ(after.data("todo.items"), "[1,2]");
        EXPECT_FALSE(after.hasStoredValue("hand.edit"));
        QFile::remove(path());
    }
}

TEST_F(UserDefaultsTest, AChangeHereNotYetWrittenOutlivesAnEditOfTheFile) {
    writeFile(othersFile("mint"));
    UserDefaults d(path());
    d.setValue("skin", "gold");  // not written yet
    // The file now says "mint" again and adds "bad" as 7. The unsaved "gold" must win for its own
    // key while the rest of the edit is taken in.
    kEdits[1].write(path(), fileWith("{\"t\": \"int\", \"v\": 7}"));
    // Waiting for the 7 proves the edit was read. Without it the next check could pass simply
    // because nothing had been heard.
    ASSERT_TRUE(heard([&] { return d.intValue("bad") == 7; }));
    EXPECT_EQ(d.stringValue("skin"), "gold");
    d.flush();
    const UserDefaults after(path());
    EXPECT_EQ(after.stringValue("skin"), "gold");
    EXPECT_EQ(after.intValue("bad"), 7);
}

TEST_F(UserDefaultsTest, ADamagedEditIsSetAsideAndTheValuesHereWrittenBack) {
    writeFile(othersFile("mint"));
    UserDefaults d(path());
    kEdits[0].write(path(), "{ half a file");
    ASSERT_TRUE(heard([&] { return d.problem().contains("uszkodzony"); }))
        << d.problem().toStdString();
    // The broken text is kept under another name, which leaves the path free for the values held
    // in memory. The flush below puts them there though no key was set.
    EXPECT_EQ(onlyFile("settings.json.corrupt-*"), "{ half a file");
    EXPECT_EQ(d.stringValue("skin"), "mint") << "nothing taken from it";
    d.flush();
    EXPECT_EQ(UserDefaults(path()).stringValue("skin"), "mint");
    EXPECT_TRUE(d.problem().contains("uszkodzony")) << "said for the rest of the run";
}

// Brimlet starts while another program has emptied the file to write it
// anew: the file is read once written, not set aside with every setting.
TEST_F(UserDefaultsTest, AFileEmptiedForAMomentAtTheStartIsReadOnceWritten) {
    writeFile({});
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kEdits[0].write(path(), othersFile("ocean"));
    });
    // No events are processed between this line and the check of the skin, so the constructor
    // itself must wait out the 50 ms and read the text the other thread writes.
    const UserDefaults d(path());
    other.join();
    EXPECT_EQ(d.stringValue("skin"), "ocean");
    EXPECT_TRUE(d.problem().isEmpty()) << d.problem().toStdString();
    EXPECT_TRUE(folderEntries("settings.json.corrupt-*").isEmpty());
}

TEST_F(UserDefaultsTest, AFileSavedWithAByteOrderMarkIsReadWhole) {
    // The three bytes of the UTF-8 byte order mark. They are not part of the JSON, so they have to
    // be skipped before it is parsed, at the start, on a reload and when a save reads the file to
    // merge into it.
    const QByteArray mark = "\xEF\xBB\xBF";
    writeFile(mark + othersFile("mint"));
    UserDefaults d(path());
    EXPECT_EQ(d.stringValue("skin"), "mint");
    EXPECT_TRUE(d.boolValue("hand.edit"));
    // An editor saves it again while this one runs.
    kEdits[0].write(path(), mark + othersFile("ocean"));
    ASSERT_TRUE(heard([&] { return d.stringValue("skin") == "ocean"; }));
    d.setValue("note", QString("x"));
    d.flush();
    EXPECT_TRUE(folderEntries("settings.json.corrupt-*").isEmpty());
    EXPECT_TRUE(d.problem().isEmpty()) << d.problem().toStdString();
    const UserDefaults after(path());
    EXPECT_EQ(after.stringValue("skin"), "ocean");
    EXPECT_TRUE(after.boolValue("hand.edit"));
    EXPECT_EQ(after.stringValue("note"), "x");
}

// Another program adds a key of its own each time, reading the file and
// writing it back in place in two halves, while the user types here: no
// half-read file is set aside, and no key of either is lost.
TEST_F(UserDefaultsTest, AnEditorWritingInPlaceInHalvesLosesNoKeyAndRaisesNoAlarm) {
    writeFile(othersFile("mint"));
    UserDefaults d(path());
    constexpr int kEditorWrites = 40;
    std::atomic<int> written{0};
    std::thread editor([&] {
        for (int i = 0; i < kEditorWrites; ++i) {
            QFile in(path());
            QByteArray text = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
            in.close();
            // The new key goes right after the opening brace of the values, with a comma behind
            // it, and the rest of the text stays as it was read, our latest note included.
            text.replace("\"values\": {",
                         "\"values\": {\"outside." + QByteArray::number(i) +
                             "\": {\"t\": \"int\", \"v\": " + QByteArray::number(i) + "},");
            // Plain system calls let the halves reach the file separately, where QFile's buffer
            // could join them. The truncation leaves the file empty first, then half full for
            // about 10 ms.
            const int fd = ::open(QFile::encodeName(path()).constData(), O_WRONLY | O_TRUNC);
            // A skipped round is not counted, so `written` stays below 40 and the wait in the main
            // thread fails instead of passing with fewer keys.
            if (fd < 0) continue;
            const qsizetype half = text.size() / 2;
            [[maybe_unused]] ssize_t n = ::write(fd, text.constData(), size_t(half));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            n = ::write(fd, text.constData() + half, size_t(text.size() - half));
            ::close(fd);
            ++written;
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    });
    QString note;
    const bool done = QTest::qWaitFor(
        [&] {
            // Each poll types one more letter and steps the clock, so reads of the file and
            // unsaved changes overlap with the editor's halves at changing moments.
            note += "x";
            d.setValue("note", note);
            platform.clock.advance(UserDefaults::kReloadDelay);
            return written == kEditorWrites;
        },
        30000);
    // Joined before the ASSERT: leaving the test with the thread still joinable would end the
    // whole program.
    editor.join();
    ASSERT_TRUE(done);
    ASSERT_TRUE(
        heard([&] { return d.hasStoredValue("outside." + QString::number(kEditorWrites - 1)); }));
    d.flush();
    EXPECT_TRUE(folderEntries("settings.json.corrupt-*").isEmpty());
    EXPECT_TRUE(d.problem().isEmpty()) << d.problem().toStdString();
    const UserDefaults after(path());
    // The same checks run on the store in use and on one freshly read, so a key lost in memory or
    // on disk is noticed.
    for (const UserDefaults* seen : {static_cast<const UserDefaults*>(&d), &after}) {
        EXPECT_EQ(seen->stringValue("note"), note);
        EXPECT_EQ(seen->stringValue("skin"), "mint");
        for (int i = 0; i < kEditorWrites; ++i)
            EXPECT_EQ(seen->intValue("outside." + QString::number(i), -1), i) << i;
    }
}

// Another program opens the file, our write replaces it, then that program
// writes its read and its own key, in two halves, into the file it holds
// open: its key is taken in and written to the file, and ours stays.
TEST_F(UserDefaultsTest, AProgramWritingIntoTheFileOurWriteReplacedLosesNothing) {
    writeFile(othersFile("mint"));
    UserDefaults d(path());
    QProcess editor;
    // The script reads the file and opens it for writing, reports "open", then waits for a line of
    // input. This fixes the order without any timing: its read comes before our write and its own
    // write after it.
    editor.start("python3", {"-c", R"(
import os, sys, time
path = sys.argv[1]
text = open(path, 'rb').read().replace(
    b'"values": {', b'"values": {"outside": {"t": "bool", "v": true},', 1)
fd = os.open(path, os.O_WRONLY)
print("open", flush=True)
sys.stdin.readline()
os.ftruncate(fd, 0)
half = len(text) // 2
os.pwrite(fd, text[:half], 0)
time.sleep(0.01)
os.pwrite(fd, text[half:], half)
os.close(fd)
)",
                             path()});
    ASSERT_TRUE(editor.waitForReadyRead(10000)) << editor.readAllStandardError().toStdString();
    d.setValue("note", QString("ab"));
    // The save puts a new file at the path, while the script's descriptor still refers to the old
    // one, which no longer has that name.
    d.flush();
    editor.write("go\n");
    ASSERT_TRUE(editor.waitForFinished(10000));
    ASSERT_EQ(editor.exitCode(), 0) << editor.readAllStandardError().toStdString();
    // The script's key lands in the replaced file, so a look at the path alone would not find it.
    // The store has to notice the write there, and the flush that follows carries the key into the
    // current file.
    ASSERT_TRUE(heard([&] { return d.boolValue("outside"); }));
    d.flush();
    const UserDefaults after(path());
    EXPECT_TRUE(after.boolValue("outside"));
    EXPECT_EQ(after.stringValue("note"), "ab");
    EXPECT_EQ(after.stringValue("skin"), "mint");
}

// Another program read the file before a write here and writes it back after
// it: the change here is not taken back, and what it added stays.
TEST_F(UserDefaultsTest, AWriteFromAReadOlderThanOursDoesNotTakeOurChangeBack) {
    writeFile(othersFile("mint"));
    UserDefaults d(path());
    d.setValue("note", QString("a"));
    d.flush();
    // This text has the note as "a" and still holds "hand.edit". Written back after the next two
    // changes, it would undo both a set and a removal, which are checked separately below.
    QByteArray stale = fileText();
    d.setValue("note", QString("ab"));
    d.remove("hand.edit");
    d.flush();
    stale.replace("\"values\": {", "\"values\": {\"outside\": {\"t\": \"bool\", \"v\": true},");
    kEdits[0].write(path(), stale);
    ASSERT_TRUE(heard([&] { return d.boolValue("outside"); }));
    EXPECT_EQ(d.stringValue("note"), "ab");
    EXPECT_FALSE(d.hasStoredValue("hand.edit"));
    d.flush();
    const UserDefaults after(path());
    EXPECT_EQ(after.stringValue("note"), "ab");
    EXPECT_FALSE(after.hasStoredValue("hand.edit"));
    EXPECT_TRUE(after.boolValue("outside"));

    // Later, another program's change of the same value is its own.
    platform.clock.advance(UserDefaults::kOverwrittenWindow + 1);
    // The window is over, so the missing note is now taken as a removal by the other program.
    // Within the window the same file would count as a stale read.
    kEdits[0].write(path(), othersFile("mint"));
    ASSERT_TRUE(heard([&] { return !d.hasStoredValue("note"); }));
}

// The user types on while a write is under way, so the key is still unwritten
// when it ends; the next write goes out, and another program that read the
// file between the two writes it back: what the user typed last stays.
TEST_F(UserDefaultsTest, AWriteFromAReadBetweenTwoOfOursDoesNotTakeTheLastOneBack) {
    writeFile(othersFile("mint"));
    UserDefaults d(path());
    d.setValue("note", QString("a"));
    d.flush();
    d.setValue("note", QString("ab"));
    // The write under way carries "ab". The change to "abc" comes before its end is told, so that
    // end must not mark the key as written.
    platform.clock.advance(UserDefaults::kWriteDelay);  // the write starts
    d.setValue("note", QString("abc"));
    // The wait polls the file itself, which gives the moment between our two writes: "ab" is on
    // disk and "abc" is not.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fileText().contains("\"ab\""); }, 10000));
    QByteArray between = fileText();
    QCoreApplication::processEvents();  // its end is told here
    d.flush();
    ASSERT_TRUE(fileText().contains("\"abc\""));
    between.replace("\"values\": {", "\"values\": {\"outside\": {\"t\": \"bool\", \"v\": true},");
    // What comes back is "ab", the value of the write before last, with a key added. The store
    // must know it as one of its own older values and take in just the new key.
    kEdits[0].write(path(), between);
    ASSERT_TRUE(heard([&] { return d.boolValue("outside"); }));
    EXPECT_EQ(d.stringValue("note"), "abc");
    d.flush();
    EXPECT_EQ(UserDefaults(path()).stringValue("note"), "abc");
}

// Another program writes back, from reads older than ours, the file as it was
// before each of two writes here, and the user types on before the first of
// its writes is taken in: what our second write replaced was not what this
// program held, yet the last typing stays.
TEST_F(UserDefaultsTest, WritesFromOlderReadsAroundTypingTakeNothingBack) {
    // The text is taken by value because replace() changes the array it is called on, and the
    // callers use their original again.
    const auto adding = [](QByteArray text, const QByteArray& key) {
        return text.replace("\"values\": {",
                            "\"values\": {\"" + key + "\": {\"t\": \"bool\", \"v\": true},");
    };
    writeFile(othersFile("mint"));
    UserDefaults d(path());
    d.setValue("note", QString("a"));
    d.flush();
    const QByteArray stale = fileText();
    d.setValue("note", QString("ab"));
    d.flush();
    const QByteArray between = adding(stale, "outside.1");
    // The file goes back to "a" and gains a key, while the store last wrote "ab" and sets "abc"
    // before hearing of it.
    kEdits[0].write(path(), between);
    d.setValue("note", QString("abc"));
    ASSERT_TRUE(heard([&] { return d.boolValue("outside.1"); }));
    // This save replaces a file holding "a", though the store itself had held "ab". Both must
    // count as overwritten, since the next stale write brings "a" again.
    d.flush();
    // Its next write, from the file as it wrote it, before ours.
    kEdits[0].write(path(), adding(between, "outside.2"));
    ASSERT_TRUE(heard([&] { return d.boolValue("outside.2"); }));
    EXPECT_EQ(d.stringValue("note"), "abc");
    d.flush();
    const UserDefaults after(path());
    EXPECT_EQ(after.stringValue("note"), "abc");
    EXPECT_TRUE(after.boolValue("outside.1"));
    EXPECT_TRUE(after.boolValue("outside.2"));
}

// The read of another program's write comes late (the machine is busy, the
// file was being written in steps): a write from a read older than ours is
// told by when it came, not by when it was read.
TEST_F(UserDefaultsTest, AnOlderWriteReadLateDoesNotTakeOurChangeBack) {
    writeFile(othersFile("mint"));
    UserDefaults d(path());
    d.setValue("note", QString("a"));
    d.flush();
    QByteArray stale = fileText();
    d.setValue("note", QString("ab"));
    d.flush();
    stale.replace("\"values\": {", "\"values\": {\"outside\": {\"t\": \"bool\", \"v\": true},");
    // A watch of the test's own tells when the system has reported the write. The store's watch
    // can hear it in the same event loop, but its reading waits for the clock, which stands still.
    FolderWatch watch;
    watch.setFolders({dir.path() + "/Brimlet"});
    QSignalSpy changed(&watch, &FolderWatch::changed);
    QSignalSpy written(&watch, &FolderWatch::fileWritten);
    kEdits[0].write(path(), stale);
    // Heard at once; read only after the window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() + written.count() > 0; }, 10000));
    QCoreApplication::processEvents();
    // One step passes both the window and the reading delay, so the file is read when the window
    // has already closed. Judged by that moment, the stale "a" would look like a new edit and
    // replace "ab".
    platform.clock.advance(UserDefaults::kOverwrittenWindow + UserDefaults::kReloadDelay);
    ASSERT_TRUE(heard([&] { return d.boolValue("outside"); }));
    EXPECT_EQ(d.stringValue("note"), "ab");
}

TEST_F(UserDefaultsTest, AFileFarLargerThanSettingsIsSetAsideUnread) {
    QByteArray huge = fileWith("{\"t\": \"string\", \"v\": \"big\"}");
    // The spaces go in before the last two braces, so the text is still valid JSON and its size is
    // the sole reason to refuse it.
    huge.insert(huge.size() - 2, QByteArray(UserDefaults::kMaxFileBytes, ' '));
    writeFile(huge);
    UserDefaults d(path());
    EXPECT_FALSE(d.hasStoredValue("skin"));
    EXPECT_TRUE(d.problem().contains("uszkodzony")) << d.problem().toStdString();
    const QStringList aside = folderEntries("settings.json.corrupt-*");
    ASSERT_EQ(aside.size(), 1);
    // Equal sizes show that the file was set aside whole, not cut at the limit.
    EXPECT_EQ(QFileInfo(dir.path() + "/Brimlet/" + aside.front()).size(), huge.size())
        << "kept whole";
}

// A value that would take the file past what its reader takes is refused,
// alone or with the values already there: the file keeps the rest, is never
// set aside, and what was accepted up to the limit reads back whole.
TEST_F(UserDefaultsTest, AValueThatWouldTakeTheFilePastItsLimitIsRefusedAndTheRestKept) {
    const qint64 limit = UserDefaults::kMaxFileBytes;
    struct Case {
        const char* name;
        qint64 before;  // length of a text stored first
        qint64 value;   // length of the text then set
        // Whether the value is accepted. With half the limit already used, another half plus 1000
        // goes past it, while half less 2000 leaves that much room for the other keys and the
        // format around them.
        bool taken;
    } cases[] = {
        {"far past the limit alone", 0, limit + limit / 8, false},
        {"past it with the values there", limit / 2, limit / 2 + 1000, false},
        {"up to it", limit / 2, limit / 2 - 2000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(othersFile("mint"));
        // Both fill letters take one byte in UTF-8, so the lengths can be reckoned directly
        // against a limit in bytes.
        const QString before(c.before, 'b');
        const QString value(c.value, 'x');
        {
            UserDefaults d(path(), logPath());
            if (c.before > 0) {
                ASSERT_TRUE(d.setValue("todo.items", before));
            }
            d.setValue("note", QString("mała"));
            // fits() has to give the same answer as setValue(), without storing anything. On a
            // refusal the earlier short note stays readable, so the key is neither emptied nor
            // cut.
            EXPECT_EQ(d.fits("note", value), c.taken);
            EXPECT_EQ(d.setValue("note", value), c.taken);
            EXPECT_EQ(d.stringValue("note"), c.taken ? value : QString("mała"));
            EXPECT_EQ(d.problem().contains("nie została zachowana"), !c.taken)
                << d.problem().toStdString();
            d.flush();
            // A file close to the limit must also pass the store's own reader: if the two
            // disagreed about the limit, the store would set aside what it had just written.
            hearAWhile();  // its own write, heard and read back
            d.flush();
            EXPECT_EQ(d.stringValue("skin"), "mint");
        }
        EXPECT_LE(QFileInfo(path()).size(), limit);
        const UserDefaults after(path());
        // A refusal is told by the store that refused. It leaves no damage in the file, so a new
        // store has nothing to report.
        EXPECT_TRUE(after.problem().isEmpty()) << after.problem().toStdString();
        EXPECT_EQ(after.stringValue("note"), c.taken ? value : QString("mała"));
        EXPECT_EQ(after.stringValue("todo.items"), before);
        EXPECT_TRUE(after.boolValue("hand.edit"));
        EXPECT_TRUE(folderEntries("settings.json.corrupt-*").isEmpty());
        QFile::remove(path());
    }
}

// The values here fit, but another program added one of its own before this
// write read the file: the write is refused, not made past the limit, and
// the change waits.
TEST_F(UserDefaultsTest, AWriteThatOthersAdditionsWouldTakePastTheLimitIsNotMade) {
    writeFile(othersFile("mint"));
    UserDefaults d(path());
    QSignalSpy problems(&d, &UserDefaults::problemChanged);
    // One such text fits and two do not: together they are 2000 bytes past the limit before the
    // other keys are counted.
    const QString half(UserDefaults::kMaxFileBytes / 2 + 1000, 'x');
    QByteArray others = othersFile("mint");
    others.replace("\"values\": {", "\"values\": {\"outside\": {\"t\": \"string\", \"v\": \"" +
                                        half.toLatin1() + "\"},");
    kEdits[1].write(path(), others);
    // Accepted, because the store has not yet heard of the other program's text. The clash shows
    // up when the flush reads the file, and then the file must stay byte for byte as the other
    // program left it.
    ASSERT_TRUE(d.setValue("note", half));
    d.flush();
    EXPECT_TRUE(d.problem().startsWith("Nie udało się zapisać ustawień"))
        << d.problem().toStdString();
    EXPECT_EQ(fileText(), others);
    EXPECT_EQ(d.stringValue("note"), half) << "kept for the next try";
}

// Damage read again and again (a program that keeps writing the same broken
// file) is kept once, not once for each time it was read.
TEST_F(UserDefaultsTest, TheSameDamageSetAsideAgainIsKeptOnce) {
    for (const QByteArray& damage :
         {QByteArray("{ half a file"), QByteArray("{ half a file"), QByteArray("{ another half")}) {
        writeFile(damage);
        const UserDefaults d(path());
        EXPECT_TRUE(d.problem().contains("uszkodzony")) << d.problem().toStdString();
        // The damaged file is moved off the path even when the same damage is already kept, so the
        // next round starts with no file there.
        EXPECT_FALSE(QFile::exists(path()));
    }
    QStringList kept;
    for (const QString& name : folderEntries("settings.json.corrupt-*")) {
        QFile file(dir.path() + "/Brimlet/" + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        kept << QString::fromUtf8(file.readAll());
    }
    kept.sort();
    // Three damaged files with two different contents leave two copies. They are sorted by
    // content, since the names in the folder say nothing here about which is which.
    EXPECT_EQ(kept, (QStringList{"{ another half", "{ half a file"}));
}

TEST_F(UserDefaultsTest, TemporariesOfAWriteCutShortAreRemovedAtStart) {
    writeFile(othersFile("mint"));
    // Of these, the first is to go: a dot, the settings file's name and a suffix of six
    // characters. Suffixes of three and seven characters do not match and stay, as does the
    // unrelated notes.txt.
    for (const char* name :
         {".settings.json.Ab12Cd", ".settings.json.tmp", "notes.txt", ".settings.json.Ab12Cde"}) {
        QFile file(dir.path() + "/Brimlet/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    UserDefaults d(path());
    EXPECT_EQ(d.stringValue("skin"), "mint");
    QStringList left = folderEntries("*");
    left.sort();
    EXPECT_EQ(left, (QStringList{".settings.json.Ab12Cde", ".settings.json.tmp", "notes.txt",
                                 "settings.json"}));
}

TEST_F(UserDefaultsTest, ATextWithBytesThatAreNotUtf8IsReadAndTheFileKeptBeforeItsChange) {
    // The byte ff cannot occur in UTF-8. The escape ends before the O, which is not a hexadecimal
    // digit.
    const QByteArray raw = "{\"t\": \"string\", \"v\": \"NOTA-\xffOK\"}";
    writeFile(fileWith(raw));
    {
        UserDefaults d(path());
        // The bad byte reads as the replacement character U+FFFD. Writing that text back would
        // lose the original byte for good, so the store marks the key as read leniently.
        EXPECT_EQ(d.stringValue("bad"), QString::fromUtf8("NOTA-\uFFFDOK"));
        EXPECT_TRUE(d.isReadLeniently("bad"));
        EXPECT_FALSE(d.isReadLeniently("skin"));
        d.setValue("skin", "gold");
        d.flush();
        EXPECT_TRUE(fileText().contains(raw)) << "the bytes stay while the text is not changed";
        EXPECT_TRUE(folderEntries("settings.json.kept-*").isEmpty());

        // Now the key itself changes and its original bytes are about to go, so the file is copied
        // first. The change of the skin above needed no copy, because those bytes stayed.
        d.setValue("bad", QString("NOTA-OK"));
        d.flush();
        EXPECT_FALSE(d.isReadLeniently("bad"));
        // The notice about the copy may come after flush() returns, so the event loop has to run
        // until it is there.
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.problem().contains("kept-"); }))
            << d.problem().toStdString();
    }
    EXPECT_TRUE(onlyFile("settings.json.kept-*").contains(raw));
    EXPECT_EQ(UserDefaults(path()).stringValue("bad"), "NOTA-OK");
}

TEST_F(UserDefaultsTest, AValueItsReaderCannotReadIsKeptBeforeItsFirstChange) {
    writeFile(fileWith("{\"t\": \"string\", \"v\": \"not a list\"}"));
    {
        UserDefaults d(path());
        // Marks the stored value so that the file is copied before the value is first replaced.
        // The call itself copies nothing, nor does a change to another key.
        d.keepBeforeReplacing("bad");
        d.keepBeforeReplacing("absent");  // nothing stored: nothing to keep
        d.setValue("absent", 1);
        d.setValue("skin", "gold");
        d.flush();
        EXPECT_TRUE(folderEntries("settings.json.kept-*").isEmpty());
        // The first of these two changes uses up the mark, so the second makes no further copy,
        // which would no longer be about the unreadable value.
        d.setValue("bad", QByteArray("[]"));
        d.setValue("bad", QByteArray("[1]"));
        d.flush();
    }
    EXPECT_EQ(folderEntries("settings.json.kept-*").size(), 1) << "once";
    EXPECT_TRUE(onlyFile("settings.json.kept-*").contains("not a list"));
    EXPECT_EQ(UserDefaults(path()).data("bad"), "[1]");
}

TEST_F(UserDefaultsTest, ChangesThatCouldNotBeWrittenAtQuitAreTakenInAtTheNextStart) {
    const QString unsaved = dir.path() + "/runtime/brimlet-unsaved-settings.json";
    writeFile(othersFile("mint"));
    {
        UserDefaults d(path(), logPath(), unsaved);
        // This change and the removal below are still unwritten when the store ends. A folder then
        // stands at the file's path, so the destructor has to put them in the unsaved file
        // instead.
        d.setValue("todo.items", QByteArray("[\"kup mleko\"]"));
        d.remove("hand.edit");
        ASSERT_TRUE(QFile::remove(path()));
        QDir().mkpath(path());  // the file cannot be written
    }                           // the quit
    QDir(path()).removeRecursively();
    writeFile(othersFile("ocean"));  // meanwhile edited elsewhere
    QFile log(logPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("przechowane"));
    {
        UserDefaults d(path(), logPath(), unsaved);
        // The changes are laid over the file as it is now. They hold just the two keys touched
        // before the quit, so the skin comes from the later edit as "ocean", and "hand.edit" is
        // removed again though the file has it.
        EXPECT_EQ(d.data("todo.items"), "[\"kup mleko\"]");
        EXPECT_FALSE(d.hasStoredValue("hand.edit"));
        EXPECT_EQ(d.stringValue("skin"), "ocean");
        EXPECT_TRUE(d.problem().contains("przywrócone")) << d.problem().toStdString();
        d.flush();
        EXPECT_TRUE(d.problem().contains("przywrócone")) << "said for the rest of the run";
    }
    EXPECT_FALSE(QFile::exists(unsaved)) << "taken in once";
    // The next start finds no unsaved file: the to-dos come from the settings file itself, and the
    // notice of the restored changes is not repeated.
    const UserDefaults after(path(), {}, unsaved);
    EXPECT_EQ(after.data("todo.items"), "[\"kup mleko\"]");
    EXPECT_TRUE(after.problem().isEmpty());

    // Changes kept for another settings file, or that do not read, are not taken.
    for (const QByteArray& text :
         {QByteArray(R"({"format": "brimlet-unsaved-1", "for": "/elsewhere/settings.json",
                        "values": {"skin": {"t": "string", "v": "gold"}}})"),
          QByteArray("{ torn")}) {
        QDir().mkpath(QFileInfo(unsaved).path());
        QFile file(unsaved);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // The first text names another settings file and the second is not valid JSON. Neither may
        // alter a value here or raise a notice, so the skin stays "ocean".
        const UserDefaults d(path(), {}, unsaved);
        EXPECT_EQ(d.stringValue("skin"), "ocean");
        EXPECT_TRUE(d.problem().isEmpty()) << d.problem().toStdString();
    }
}

}  // namespace
