#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    FakePlatform platform;
    QTemporaryDir dir;
    QString path() const { return dir.path() + "/Brimlet/settings.json"; }
};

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

    d.setValue("skin", "gold");
    EXPECT_EQ(UserDefaults(path()).stringValue("skin"), "gold");
}

}  // namespace
