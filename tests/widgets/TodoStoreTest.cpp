#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "fakes/FakePlatform.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "support/QtPrinters.h"
#include "support/WaitFor.h"
#include "widgets/TodoStore.h"

namespace {

// The store once it has read the stored list.
TodoStore& readIn(TodoStore& store) {
    // A wait that runs out fails the test but still returns the store, so the checks that follow
    // run on whatever it holds.
    EXPECT_TRUE(waitFor([&] { return !store.reading(); }));
    return store;
}

QStringList titles(const TodoStore& store) {
    QStringList out;
    for (const TodoItem& item : store.items()) out.append(item.title);
    return out;
}

class TodoStoreTest : public ::testing::Test {
protected:
    FakePlatform platform;

    QJsonArray stored() const {
        return QJsonDocument::fromJson(platform.defaults.data("todo.items")).array();
    }
};

TEST_F(TodoStoreTest, AddsNewestFirstTrimmedAndSavesCompactJson) {
    // Nothing is stored yet, so there is no list to wait for and add() saves straight away.
    TodoStore store;
    store.add("mleko");
    store.add("  chleb \n");
    store.add("masło");
    EXPECT_EQ(titles(store), QStringList({"masło", "chleb", "mleko"}));

    const QByteArray data = platform.defaults.data("todo.items");
    // The trimmed titles hold no white space themselves, so a space or line break here could only
    // come from the formatting.
    EXPECT_FALSE(data.contains(' ') || data.contains('\n')) << data.toStdString();
    const QJsonObject first = stored().first().toObject();
    // QJsonObject sorts its keys, so this checks which keys there are, not their order in the
    // saved text.
    EXPECT_EQ(first.keys(), QStringList({"done", "id", "title"}));
    EXPECT_EQ(first.value("title").toString(), "masło");
    EXPECT_EQ(first.value("done"), QJsonValue(false));
    // Ids are saved in upper case and without the braces that QUuid::toString() adds by default.
    static const QRegularExpression upperUuid("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$");
    EXPECT_TRUE(upperUuid.match(first.value("id").toString()).hasMatch())
        << first.value("id").toString().toStdString();
    EXPECT_NE(store.items()[0].id, store.items()[1].id);

    // A later store reads the same list back.
    TodoStore reread;
    EXPECT_EQ(readIn(reread).items(), store.items());
}

TEST_F(TodoStoreTest, BlankTextsAddNothingAndSaveNothing) {
    TodoStore store;
    for (const char* blank : {"", "   ", "\n\t "}) store.add(blank);
    EXPECT_TRUE(store.items().isEmpty());
    // Not even an empty list may be written.
    EXPECT_FALSE(platform.defaults.hasStoredValue("todo.items"));
}

TEST_F(TodoStoreTest, TogglingFlipsInPlaceAndAStaleCopyDoesNothing) {
    TodoStore store;
    store.add("a");
    store.add("b");
    // A copy of "a", which sits at 1 because "b" went in above it. It keeps done as false while
    // the store's own item changes.
    const TodoItem before = store.items()[1];
    store.toggle(before);
    EXPECT_TRUE(store.items()[1].done);
    EXPECT_EQ(titles(store), QStringList({"b", "a"}));
    EXPECT_TRUE(stored()[1].toObject().value("done").toBool());

    store.toggle(before);  // taken before the first toggle: no longer equal
    EXPECT_TRUE(store.items()[1].done);

    // A fresh item equals the stored one again, so this toggle takes effect and flips it back.
    store.toggle(store.items()[1]);
    EXPECT_FALSE(store.items()[1].done);
    EXPECT_EQ(titles(store), QStringList({"b", "a"}));
}

TEST_F(TodoStoreTest, RemovesByIdEvenFromAStaleCopy) {
    TodoStore store;
    store.add("a");
    store.add("b");
    store.add("c");
    // After the toggle this copy differs from the stored item in its done flag. toggle() would
    // ignore it, but remove() goes by the id alone and still finds "b".
    TodoItem stale = store.items()[1];
    store.toggle(stale);
    store.remove(stale);
    EXPECT_EQ(titles(store), QStringList({"c", "a"}));
    EXPECT_EQ(stored().size(), 2);
}

TEST_F(TodoStoreTest, PublishesEveryChange) {
    TodoStore store;
    int changes = 0;
    QObject::connect(&store, &TodoStore::itemsChanged, [&] { ++changes; });
    store.add("a");
    store.toggle(store.items()[0]);
    // The id is new, so nothing is removed, yet the signal is still expected. That makes three
    // with the add and the toggle.
    store.remove(TodoItem{QUuid::createUuid(), "gone", false});
    EXPECT_EQ(changes, 3);
}

TEST_F(TodoStoreTest, AStoredListThatDoesNotDecodeStartsEmptyAndStaysUntilTheNextSave) {
    // In turn: no JSON, an object in place of the list, done missing, done as text, a number for a
    // title, an id that is no UUID, a UUID in braces, and a good item followed by a number. The
    // last one shows that a single bad entry rejects the whole list, not just itself.
    const char* broken[] = {
        "not json",
        R"({"id":"1"})",
        R"([{"id":"8E1F3C8A-1B2C-4D5E-9F00-112233445566","title":"a"}])",
        R"([{"id":"8E1F3C8A-1B2C-4D5E-9F00-112233445566","title":"a","done":"no"}])",
        R"([{"id":"8E1F3C8A-1B2C-4D5E-9F00-112233445566","title":7,"done":false}])",
        R"([{"id":"not a uuid","title":"a","done":false}])",
        R"([{"id":"{8E1F3C8A-1B2C-4D5E-9F00-112233445566}","title":"a","done":false}])",
        R"([{"id":"8E1F3C8A-1B2C-4D5E-9F00-112233445566","title":"a","done":false},3])",
    };
    // Reading alone must not write: the bytes stay as they were until something is saved.
    for (const char* data : broken) {
        platform.defaults.setValue("todo.items", QByteArray(data));
        TodoStore store;
        EXPECT_TRUE(readIn(store).items().isEmpty()) << data;
        EXPECT_EQ(platform.defaults.data("todo.items"), QByteArray(data));
    }
    platform.defaults.setValue("todo.items", QString("[]"));  // text, not data
    TodoStore store;
    EXPECT_TRUE(readIn(store).items().isEmpty());
}

TEST(TodoItem, EveryTitleIsStoredAsJsonThatReadsBackTheSame) {
    const QString titles[] = {
        "zwykłe",
        "\"w cudzysłowie\" i \\ukośnik\\",
        "linia\npo linii\r\tz tabulatorem",
        QString("sterujące ") + QChar(0x01) + QChar(0x1f) + QChar(0x7f),
        QString::fromUtf8("emoji 🐈‍⬛ i separator\u2028akapitu\u2029"),
        "</script><b>&amp;</b>",
        "",
        // Lone surrogates: alone, at the end, and a low one before a high one.
        QString("sam ") + QChar(0xd800) + " i " + QChar(0xdc00),
        QString("na końcu ") + QChar(0xdbff),
        QString(QChar(0xdc00)) + QChar(0xd800) + "\"",
    };
    // The done flag alternates, starting with false, so that both values make the round trip.
    QList<TodoItem> items;
    for (const QString& title : titles)
        items.append({QUuid::createUuid(), title, items.size() % 2 == 1});
    // Qt's parser has to accept the bytes too. The round trip alone would also pass if encode and
    // decode agreed on something that is not valid JSON.
    const QByteArray data = TodoItem::encode(items);
    QJsonParseError error;
    QJsonDocument::fromJson(data, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << data.toStdString();
    EXPECT_EQ(TodoItem::decode(data), items);
    EXPECT_EQ(TodoItem::encode({}), "[]");
}

// A settings file holding `rawTodos` under "todo.items", read by the store.
UserDefaults& settingsFileWith(const QString& path, const QByteArray& rawTodos) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The raw value is spliced in unescaped, so it has to be valid JSON itself, here an object
    // with "t" and "v".
    file.write(R"({"format": "brimlet-defaults-1", "values": {"todo.items": )" + rawTodos + "}}");
    file.close();
    // The file is written and closed before the settings are opened on it. Platform takes
    // ownership, and the reference returned is good only until other settings are installed.
    Platform::install(std::make_unique<UserDefaults>(path));
    return Platform::get<UserDefaults>();
}

TEST_F(TodoStoreTest, AStoredListThatCannotBeReadIsSaidAndKeptBeforeTheFirstToDo) {
    struct Case {
        const char* name;
        QByteArray raw;
    } cases[] = {
        {"a text, not data", R"({"t": "string", "v": "[]"})"},
        {"data that is no list", R"({"t": "data", "v": "bm90IGpzb24="})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.path() + "/settings.json";
        UserDefaults& defaults = settingsFileWith(path, c.raw);
        TodoStore store;
        EXPECT_TRUE(readIn(store).items().isEmpty());
        EXPECT_TRUE(store.problem().contains("nie da się odczytać"))
            << store.problem().toStdString();

        // The first save since the failed read. Before it replaces the value, the settings file
        // has to be copied aside with the old list in it.
        store.add("kup mleko");
        // Brings the file up to date before the test looks at the directory and the file itself.
        defaults.flush();
        const QStringList kept = QDir(dir.path()).entryList({"settings.json.kept-*"});
        // ASSERT, because front() below needs an entry.
        ASSERT_EQ(kept.size(), 1);
        QFile copy(dir.path() + "/" + kept.front());
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_TRUE(copy.readAll().contains(c.raw)) << "the list as it was";
        // Second settings opened on the same path show what is in the file, not what the first
        // ones hold in memory. The new to-do is alone there, as nothing could be taken over from
        // the old list.
        EXPECT_EQ(TodoItem::decode(UserDefaults(path).data("todo.items"))->size(), 1);
    }
    // The counterpart: an empty list and a missing one are both normal and report no problem.
    QTemporaryDir dir;
    settingsFileWith(dir.path() + "/settings.json", R"({"t": "data", "v": "W10="})");
    TodoStore empty;
    EXPECT_EQ(readIn(empty).problem(), "") << "an empty list";
    Platform::get<UserDefaults>().remove("todo.items");
    TodoStore none;
    EXPECT_EQ(readIn(none).problem(), "") << "no list";
}

TEST_F(TodoStoreTest, AListChangedInTheSettingsFromOutsideIsTakenInWithWhatWasDoneMeanwhile) {
    TodoStore store;
    // Saved before the outside change, so the new list replaces it and "stare" is gone at the end.
    // Only what is added during the reading is carried over.
    store.add("stare");
    int changes = 0;
    QObject::connect(&store, &TodoStore::itemsChanged, [&] { ++changes; });
    const QByteArray outside(
        R"([{"id":"8E1F3C8A-1B2C-4D5E-9F00-112233445566","title":"z innej sesji","done":false}])");
    platform.defaults.setValue("todo.items", outside);
    // Added while the new list is read: it goes on top of that list.
    store.add("nowe");
    EXPECT_EQ(platform.defaults.data("todo.items"), outside) << "not saved over it meanwhile";
    readIn(store);
    EXPECT_EQ(titles(store), (QStringList{"nowe", "z innej sesji"}));
    EXPECT_EQ(TodoItem::decode(platform.defaults.data("todo.items")), store.items());
    // At least two, since the exact number of signals on the way is left open.
    EXPECT_GE(changes, 2);

    // Its own save is not read again.
    store.add("jeszcze");
    // Had the store taken its own save for a change from outside, it would be reading again now.
    EXPECT_FALSE(store.reading());
}

// A stored list of `count` to-dos "0", "1"... in that order.
QByteArray storedList(int count) {
    QList<TodoItem> items;
    for (int i = 0; i < count; ++i) items.append({QUuid::createUuid(), QString::number(i), false});
    return TodoItem::encode(items);
}

TEST_F(TodoStoreTest, ChangesMadeWhileTheStoredListIsReadAreKeptAndSavedWithIt) {
    const QByteArray data = storedList(3);
    platform.defaults.setValue("todo.items", data);
    TodoStore store;
    // The rest of the test means something only while the reading is still under way.
    ASSERT_TRUE(store.reading());
    store.add("pierwsze");
    store.add("drugie");
    // "drugie" is on top, so index 1 is "pierwsze". It gets ticked, and the next line removes
    // "drugie", so one ticked to-do is left to go above the stored three.
    store.toggle(store.items()[1]);
    store.remove(store.items()[0]);
    EXPECT_EQ(titles(store), QStringList{"pierwsze"}) << "shown at once";
    EXPECT_TRUE(store.items()[0].done);
    EXPECT_EQ(platform.defaults.data("todo.items"), data) << "the stored list is not replaced";

    readIn(store);
    EXPECT_EQ(titles(store), (QStringList{"pierwsze", "0", "1", "2"}));
    EXPECT_TRUE(store.items()[0].done);
    EXPECT_EQ(TodoItem::decode(platform.defaults.data("todo.items")), store.items());
}

TEST_F(TodoStoreTest, AChangeMadeWhileTheListIsReadIsSavedEvenWhenTheStoreEndsFirst) {
    platform.defaults.setValue("todo.items", storedList(2));
    {
        // The store goes out of scope with no wait for its reading, so its end has to bring the
        // two stored to-dos and the new one together: three in all.
        TodoStore store;
        store.add("ostatnie");
    }
    const auto saved = TodoItem::decode(platform.defaults.data("todo.items"));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 3);
    EXPECT_EQ(saved->first().title, "ostatnie");
}

TEST_F(TodoStoreTest, OnlyTheLatestOfTwoReadsIsTaken) {
    platform.defaults.setValue("todo.items", storedList(2));
    TodoStore store;
    // Replaces the list right after the store has begun on the first one. The two stored to-dos
    // must neither win nor be mixed in with the five.
    platform.defaults.setValue("todo.items", storedList(5));
    readIn(store);
    EXPECT_EQ(titles(store), (QStringList{"0", "1", "2", "3", "4"}));
    QCoreApplication::processEvents();  // nothing older lands after it
    EXPECT_EQ(store.items().size(), 5);
}

TEST_F(TodoStoreTest, ReadsTenThousandToDos) {
    const QByteArray data = storedList(10'000);
    platform.defaults.setValue("todo.items", data);
    TodoStore store;
    ASSERT_EQ(readIn(store).items().size(), 10'000);
    EXPECT_EQ(store.items().last().title, "9999");
    // Changing one item saves the whole list again, so the size is checked along with the flag.
    store.toggle(store.items().last());
    const auto saved = TodoItem::decode(platform.defaults.data("todo.items"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), 10'000);
    EXPECT_TRUE(saved->last().done);
}

// Reading is laxer than saving: lower-case ids, keys in another order, an unknown key and a null
// id are accepted. The title "  a " keeps its spaces, as trimming belongs to add() and not to
// reading.
TEST_F(TodoStoreTest, ReadsAStoredListAsItStands) {
    platform.defaults.setValue(
        "todo.items",
        QByteArray(
            R"([{"title":"b","done":true,"id":"8e1f3c8a-1b2c-4d5e-9f00-112233445566","note":"x"},)"
            R"({"id":"00000000-0000-0000-0000-000000000000","title":"  a ","done":false}])"));
    TodoStore store;
    ASSERT_EQ(readIn(store).items().size(), 2);
    EXPECT_EQ(store.items()[0],
              (TodoItem{QUuid::fromString(QStringLiteral("8E1F3C8A-1B2C-4D5E-9F00-112233445566")),
                        "b", true}));
    EXPECT_EQ(store.items()[1].title, "  a ");
    EXPECT_TRUE(store.items()[1].id.isNull());
}

}  // namespace
