#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>

#include "fakes/FakeClock.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    FakePlatform platform;
    QTemporaryDir dir;
    QString path() const { return dir.path() + "/Brimlet/settings.json"; }
    QString logPath() const { return dir.path() + "/logs/settings.log"; }
    QByteArray fileText() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeFile(const QByteArray& text) const {
        QDir().mkpath(dir.path() + "/Brimlet");
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

// A settings file holding a good "skin" and one more value given as raw JSON.
QByteArray fileWith(const QByteArray& rawValue) {
    return R"({"format": "brimlet-defaults-1", "values": {
        "skin": {"t": "string", "v": "mint"},
        "todo.items": {"t": "data", "v": "W10="},
        "bad": )" +
           rawValue + "}}";
}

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
        UserDefaults d(path());
        d.setValue("b", true);
        d.setValue("i", 42);
        d.setValue("d", 1.0);
        d.setValue("s", "radio,,radio");
        d.setValue("empty", "");
        d.setValue("list", QStringList{"a", "b"});
        d.setValue("data", QByteArray("\x00\xff", 2));
        d.setValue("dict", QVariantMap{{"n", 1}, {"x", 2.5}, {"t", "y"}});
        d.setValue("array", QVariantList{1, "two", false});
    }
    UserDefaults d(path());
    EXPECT_EQ(d.value("b").typeId(), QMetaType::Bool);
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
    EXPECT_TRUE(d.boolValue("s", true));
}

TEST_F(UserDefaultsTest, ChangeSignalNamesTheKeyOnlyOnARealChange) {
    UserDefaults d;
    QSignalSpy spy(&d, &UserDefaults::changed);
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
    ASSERT_EQ(aside.size(), 1);
    QFile kept(dir.path() + "/Brimlet/" + aside.front());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "{ not json");

    EXPECT_TRUE(d.problem().contains("uszkodzony")) << d.problem().toStdString();

    d.setValue("skin", "gold");
    d.flush();
    EXPECT_EQ(UserDefaults(path()).stringValue("skin"), "gold");
}

TEST_F(UserDefaultsTest, AValueThatDoesNotDecodeHidesOnlyItselfAndIsKept) {
    struct Case {
        const char* name;
        QByteArray raw;
    } cases[] = {
        {"invalid UTF-8", "{\"t\": \"string\", \"v\": \"a\xff\"}"},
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
            d.setValue("skin", "gold");
        }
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
    d.setValue("skin", 3);
    EXPECT_TRUE(d.boolValue("openOnHover"));
    EXPECT_EQ(d.doubleValue("volume"), 0.5);
    EXPECT_EQ(d.stringValue("skin"), "mint");
    EXPECT_EQ(d.intValue("skin"), 3);  // a right-typed stored value still wins
    EXPECT_TRUE(d.boolValue("unregistered", true));
}

TEST_F(UserDefaultsTest, ChangesAreWrittenTogetherAfterAMomentKeepingTheMode) {
    writeFile(fileWith("{\"t\": \"bool\", \"v\": true}"));
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0600), 0);
    UserDefaults d(path());
    for (int i = 0; i < 20; ++i) d.setValue("note", QString("draft %1").arg(i));
    EXPECT_FALSE(fileText().contains("draft")) << "nothing is written at each keystroke";
    platform.clock.advance(UserDefaults::kWriteDelay);
    d.flush();
    EXPECT_TRUE(fileText().contains("draft 19"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(UserDefaultsTest, AFailedWriteKeepsTheChangesRetriesAndSaysSo) {
    struct Case {
        const char* name;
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
            ASSERT_TRUE(problems.wait(5000));
            EXPECT_TRUE(d.problem().startsWith("Nie udało się zapisać ustawień"));
            EXPECT_EQ(d.data("todo.items"), "[\"kup mleko\"]") << "kept in memory";

            c.mend();
            platform.clock.advance(UserDefaults::kRetryDelay);
            ASSERT_TRUE(problems.wait(5000));
            EXPECT_EQ(d.problem(), "");
        }
        EXPECT_EQ(UserDefaults(path()).data("todo.items"), "[\"kup mleko\"]");
        QFile log(logPath());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(log.readAll().contains("zapis nieudany"));
        QFile::remove(path());
        QFile::remove(logPath());
    }
}

}  // namespace
