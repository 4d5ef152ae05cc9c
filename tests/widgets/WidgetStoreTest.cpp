/*
 * Checks how WidgetStore reads its boards from the settings, changes them and writes them back. A
 * test makes a FakePlatform first and puts any values to be loaded into its defaults before
 * constructing the store, because the store loads and migrates in its constructor. From then on
 * the store saves its own changes at once and takes in those made to the settings elsewhere.
 * Boards held and boards stored are both turned into texts such as nook:music,stats, so one
 * expected list serves for both.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "widgets/WidgetStore.h"

namespace {

using Tab = NotchTab::Tab;
using W = NookWidget::Kind;

// The boards as "tab:a,b" texts in the store's tab order, for whole-store
// comparisons.
QStringList boards(const WidgetStore& store) {
    // An empty board still gives an entry, such as "tools:", so positions are fixed: 0 is nook, 2
    // calendar and 7 tools.
    QStringList out;
    for (Tab tab : WidgetStore::widgetTabs()) {
        QStringList names;
        for (W widget : store.widgets(tab)) names << NookWidget::rawValue(widget);
        out << NotchTab::rawValue(tab) + ":" + names.join(',');
    }
    return out;
}

// Written out by hand instead of built from WidgetStore::defaultLayouts, so a change of the
// defaults fails here. Tests replace entries by position and depend on this order.
QStringList defaultBoards() {
    return {"nook:music,stats,weather,todo",
            "quick:toggles,network,batteries",
            "calendar:today,agenda,calendar",
            "ai:assistant",
            "tray:tray",
            "send:send",
            "clipboard:clipboard",
            "tools:notes,focus,apps,volume"};
}

// "widgetLayouts" as the same texts, or empty when it is not a dictionary.
QStringList stored(const UserDefaults& defaults) {
    const QVariant value = defaults.value("widgetLayouts");
    if (value.typeId() != QMetaType::QVariantMap) return {};
    const QVariantMap map = value.toMap();
    QStringList out;
    // A tab without a key gets no entry, which moves the later ones up, and a key that is no
    // widget tab adds an extra text. Either way a comparison with the full list of boards fails.
    for (Tab tab : WidgetStore::widgetTabs()) {
        const QString key = NotchTab::rawValue(tab);
        if (map.contains(key)) out << key + ":" + map.value(key).toString();
    }
    if (map.size() != out.size()) out << "(other keys)";
    return out;
}

QVariantMap layoutsValue(std::initializer_list<std::pair<const char*, QVariant>> entries) {
    QVariantMap map;
    for (const auto& [key, value] : entries) map.insert(key, value);
    return map;
}

// Tabs missing from the dictionary get their defaults, less what the stored boards hold, and the
// completed result is written back. The complete dictionary is the one case left as it was.
TEST(WidgetStoreTest, LoadsFromTheSettings) {
    struct Case {
        const char* what;
        QVariantMap settings;
        QStringList boards;
        bool written;  // "widgetLayouts" rewritten at start-up
    };
    QStringList twoKeys = defaultBoards();
    // A stored empty text means an empty board, not a missing one, so tools does not get its
    // defaults.
    twoKeys[0] = "nook:music";
    twoKeys[7] = "tools:";
    QStringList legacy = defaultBoards();
    legacy[0] = "nook:weather,apps";
    legacy[7] = "tools:notes,focus,volume";
    QStringList takenFirst = defaultBoards();
    // The stored nook board claims volume and network, so tools and quick are filled in without
    // them.
    takenFirst[0] = "nook:volume,network";
    takenFirst[1] = "quick:toggles,batteries";
    takenFirst[7] = "tools:notes,focus,apps";
    // The month widget, calendar, is already on a board, so the unset layout.monthBack has nothing
    // to add and no write follows. The radio key therefore stays in the settings, though no board
    // shows it.
    const QVariantMap complete{{"widgetLayouts", layoutsValue({{"nook", "stats"},
                                                               {"quick", ""},
                                                               {"calendar", "calendar"},
                                                               {"ai", ""},
                                                               {"tray", ""},
                                                               {"send", ""},
                                                               {"clipboard", ""},
                                                               {"tools", ""},
                                                               {"radio", "music"}})},
                               {"layout.todayPage", true}};
    const Case cases[] = {
        {"nothing stored", {}, defaultBoards(), true},
        {"legacy single board", {{"nook.widgets", "weather,apps"}}, legacy, true},
        {"two keys, one of them empty",
         {{"widgetLayouts", layoutsValue({{"nook", "music"}, {"tools", ""}})}},
         twoKeys,
         true},
        {"missing tabs lose what others hold",
         {{"widgetLayouts", layoutsValue({{"nook", "volume,network"}})}},
         takenFirst,
         true},
        {"an empty dictionary", {{"widgetLayouts", QVariantMap{}}}, defaultBoards(), true},
        {"not a dictionary, legacy list used",
         {{"widgetLayouts", "nook=music"}, {"nook.widgets", "weather,apps"}},
         legacy,
         true},
        {"a value that is not a text",
         {{"widgetLayouts", layoutsValue({{"nook", 3}})}},
         defaultBoards(),
         true},
        {"complete, other keys ignored",
         complete,
         {"nook:stats", "quick:", "calendar:calendar",
          "ai:", "tray:", "send:", "clipboard:", "tools:"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlatform platform;
        for (auto it = c.settings.begin(); it != c.settings.end(); ++it)
            platform.defaults.setValue(it.key(), it.value());
        const QVariant before = platform.defaults.value("widgetLayouts");
        WidgetStore store;
        EXPECT_EQ(boards(store), c.boards);
        if (c.written)
            EXPECT_EQ(stored(platform.defaults), c.boards);
        else
            EXPECT_EQ(platform.defaults.value("widgetLayouts"), before);
        // Both migration flags end up set in every case, also where no board changed.
        EXPECT_EQ(platform.defaults.value("layout.todayPage"), true);
        EXPECT_EQ(platform.defaults.value("layout.monthBack"), true);
        // The legacy list is only read.
        EXPECT_EQ(platform.defaults.hasStoredValue("nook.widgets"),
                  c.settings.contains("nook.widgets"));
    }
}

// The first case is the one that gains today: its calendar board holds agenda and calendar
// together, and no board has today. Weather then stands before that pair. With agenda or calendar
// alone, today is not added. The month widget goes to the end of the calendar board, unless some
// board already holds it.
TEST(WidgetStoreTest, MigratesOnceEach) {
    struct Case {
        const char* what;
        const char* calendar;  // the stored calendar board
        const char* nook;
        QVariantMap flags;
        const char* result;  // calendar board after loading
    };
    // A set flag stops its migration, so agenda,weather gains no calendar and a widget removed
    // later stays away. Only a true boolean counts: with the text "yes" the month migration still
    // runs and turns weather into weather,calendar.
    const QVariantMap bothRun{{"layout.todayPage", true}, {"layout.monthBack", true}};
    const Case cases[] = {
        {"today page put first",
         "agenda,calendar,weather",
         "",
         {},
         "today,weather,agenda,calendar"},
        {"today page already on a board", "agenda,calendar", "today", {}, "agenda,calendar"},
        {"no agenda, no today page", "calendar,weather", "", {}, "calendar,weather"},
        {"month widget back", "agenda", "", {}, "agenda,calendar"},
        {"month widget on another board", "agenda", "calendar", {}, "agenda"},
        {"both ran before", "agenda,weather", "", bothRun, "agenda,weather"},
        {"a stored text is not true",
         "weather",
         "",
         {{"layout.todayPage", true}, {"layout.monthBack", "yes"}},
         "weather,calendar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlatform platform;
        // Every widget tab has an entry, so no defaults are filled in and only the migrations can
        // change a board.
        const QVariantMap layouts{{"nook", c.nook},  {"quick", ""}, {"calendar", c.calendar},
                                  {"ai", ""},        {"tray", ""},  {"send", ""},
                                  {"clipboard", ""}, {"tools", ""}};
        platform.defaults.setValue("widgetLayouts", layouts);
        for (auto it = c.flags.begin(); it != c.flags.end(); ++it)
            platform.defaults.setValue(it.key(), it.value());
        WidgetStore store;
        EXPECT_EQ(boards(store)[2], QString("calendar:") + c.result);
        // Whatever a migration changed is saved.
        EXPECT_EQ(stored(platform.defaults)[2], QString("calendar:") + c.result);
        EXPECT_EQ(platform.defaults.value("layout.todayPage"), true);
        EXPECT_EQ(platform.defaults.value("layout.monthBack"), true);
    }
}

// Entries are separated by semicolons. In the third case blank pieces, a tab without widgets, a
// list without a tab, Nook with a capital, the unknown x and tools without an equals sign are all
// skipped, so just nook changes. In the fourth, what follows tools names no widget, and that board
// becomes empty.
TEST(WidgetStoreTest, DeveloperBoardsAreShownButNeverSaved) {
    struct Case {
        const char* text;
        QStringList boards;  // tabs other than these keep their defaults
    };
    const Case cases[] = {
        {"nook=apps", {"nook:apps"}},
        {"nook=music,apps;tools=notes", {"nook:music,apps", "tools:notes"}},
        {";nook=apps;;quick=;=stats;Nook=music;x=1;tools", {"nook:apps"}},
        {"tools=a=b", {"tools:"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FakePlatform platform;
        platform.defaults.setValue("debugWidgets", c.text);
        WidgetStore store;
        // Boards not named keep their full defaults, so with nook=apps the widget apps stands on
        // both nook and tools.
        QStringList expected = defaultBoards();
        for (const QString& board : c.boards)
            for (QString& line : expected)
                if (line.section(':', 0, 0) == board.section(':', 0, 0)) line = board;
        EXPECT_EQ(boards(store), expected);
        EXPECT_FALSE(platform.defaults.hasStoredValue("widgetLayouts"));

        // These edits take effect in the store, as Volume arriving last on nook shows, but must
        // not reach the settings.
        store.add(W::Volume, Tab::Nook);
        store.remove(W::Music, Tab::Nook);
        store.move(W::Notes, Tab::Tools, 1);
        EXPECT_TRUE(store.widgets(Tab::Nook).endsWith(W::Volume));
        EXPECT_FALSE(platform.defaults.hasStoredValue("widgetLayouts"));
    }
}

TEST(WidgetStoreTest, ADeveloperBoardMayNameAnyTab) {
    FakePlatform platform;
    platform.defaults.setValue("debugWidgets", "radio=music");
    WidgetStore store;
    // Radio is not among widgetTabs, yet its board can be read once the setting names it.
    EXPECT_EQ(store.widgets(Tab::Radio), QList<W>{W::Music});
    // Only the eight boards answer which tab holds a widget.
    EXPECT_EQ(store.tabContaining(W::Music), Tab::Nook);
}

TEST(WidgetStoreTest, ChangesAreSavedAtOnce) {
    FakePlatform platform;
    WidgetStore store;
    QSignalSpy changed(&store, &WidgetStore::layoutsChanged);

    // Adding takes the widget off every other board.
    store.add(W::Volume, Tab::Nook);
    EXPECT_EQ(store.widgets(Tab::Nook),
              (QList<W>{W::Music, W::Stats, W::Weather, W::Todo, W::Volume}));
    EXPECT_EQ(store.widgets(Tab::Tools), (QList<W>{W::Notes, W::Focus, W::Apps}));
    // Adding a widget the board holds moves it to the end.
    store.add(W::Music, Tab::Nook);
    EXPECT_EQ(store.widgets(Tab::Nook),
              (QList<W>{W::Stats, W::Weather, W::Todo, W::Volume, W::Music}));
    store.move(W::Todo, Tab::Nook, -1);
    EXPECT_EQ(store.widgets(Tab::Nook),
              (QList<W>{W::Stats, W::Todo, W::Weather, W::Volume, W::Music}));
    store.remove(W::Weather, Tab::Nook);
    // Four changes give four signals. The first add altered two boards but signals once, and the
    // store's own write to the settings does not come back as another change.
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(stored(platform.defaults)[0], "nook:stats,todo,volume,music");
    EXPECT_EQ(stored(platform.defaults)[7], "tools:notes,focus,apps");

    // Moves off the ends change and write nothing; a remove writes even when
    // the board did not hold the widget.
    store.move(W::Stats, Tab::Nook, -1);
    store.move(W::Music, Tab::Nook, 1);
    // Apps is on the tools board, so nook has nothing to move.
    store.move(W::Apps, Tab::Nook, 1);
    EXPECT_EQ(changed.count(), 4);
    const QVariant before = platform.defaults.value("widgetLayouts");
    store.remove(W::Weather, Tab::Nook);
    EXPECT_EQ(platform.defaults.value("widgetLayouts"), before);
    EXPECT_EQ(changed.count(), 4);
}

// Boards edited elsewhere (by hand in the file, by another program) are shown
// at once, read as well as they can be and not written over, and the next
// change here starts from them.
TEST(WidgetStoreTest, BoardsEditedElsewhereAreTakenIn) {
    FakePlatform platform;
    WidgetStore store;
    QSignalSpy changed(&store, &WidgetStore::layoutsChanged);
    const QVariantMap edited{{"nook", "todo,nie-ma-takiego"}, {"tools", "notes"}};
    platform.defaults.setValue("widgetLayouts", edited);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(store.widgets(Tab::Nook), QList<W>{W::Todo});
    EXPECT_EQ(store.widgets(Tab::Tools), QList<W>{W::Notes});
    EXPECT_EQ(store.widgets(Tab::Quick), WidgetStore::defaultLayouts().value(Tab::Quick))
        << "a tab it lacks has its defaults";
    EXPECT_EQ(platform.defaults.value("widgetLayouts"), edited) << "not written over";

    // A change made here saves every board, the filled-in defaults too, so the stored list has
    // eight entries again and tools is at position 7.
    store.add(W::Music, Tab::Nook);
    EXPECT_EQ(stored(platform.defaults)[0], "nook:todo,music");
    EXPECT_EQ(stored(platform.defaults)[7], "tools:notes");

    platform.defaults.setValue("widgetLayouts", QString("nie słownik"));
    EXPECT_EQ(store.layouts(), WidgetStore::defaultLayouts()) << "unusable: the defaults";
    EXPECT_EQ(platform.defaults.value("widgetLayouts"), "nie słownik");
}

// remove and move leave a board without an entry empty. add creates the entry and still takes
// network off quick.
TEST(WidgetStoreTest, TabsWithoutAnEntryCountAsEmpty) {
    FakePlatform platform;
    WidgetStore store;
    store.setLayouts({{Tab::Quick, {W::Network}}});
    EXPECT_TRUE(store.widgets(Tab::Nook).isEmpty());
    EXPECT_EQ(store.available(Tab::Nook), NookWidget::allCases());
    store.remove(W::Music, Tab::Nook);
    store.move(W::Music, Tab::Nook, 1);
    EXPECT_TRUE(store.widgets(Tab::Nook).isEmpty());
    store.add(W::Network, Tab::Nook);
    EXPECT_EQ(store.widgets(Tab::Nook), QList<W>{W::Network});
    EXPECT_TRUE(store.widgets(Tab::Quick).isEmpty());
}

TEST(WidgetStoreTest, AvailableAndTabContaining) {
    FakePlatform platform;
    WidgetStore store;
    const QList<W> available = store.available(Tab::Nook);
    EXPECT_EQ(available.size(), 14);
    EXPECT_EQ(available.first(), W::Calendar);
    EXPECT_EQ(available.last(), W::Batteries);
    EXPECT_EQ(store.tabContaining(W::Batteries), Tab::Quick);
    // A widget named under two boards answers with the earlier one.
    store.setLayouts({{Tab::Tools, {W::Apps}}, {Tab::Send, {W::Apps}}});
    // The order of the tabs decides, not the order given to setLayouts: send is sixth and tools
    // eighth.
    EXPECT_EQ(store.tabContaining(W::Apps), Tab::Send);
    EXPECT_EQ(store.tabContaining(W::Music), std::nullopt);
}

// The target is the tab holding the widget named in drop.lastWidget. When that setting is missing,
// names no widget or names one on no board, the tab holding tray is taken, and without a tray on
// any board the tray tab itself. Names are matched by case, so "Send" passes over the send widget
// on tools and ends at ai.
TEST(WidgetStoreTest, DropTarget) {
    struct Case {
        const char* what;
        QVariant lastWidget;
        WidgetStore::Layouts layouts;
        Tab target;
    };
    const Case cases[] = {
        {"send on tools", "send", {{Tab::Tools, {W::Send}}, {Tab::Quick, {W::Tray}}}, Tab::Tools},
        {"send nowhere, tray on quick", "send", {{Tab::Quick, {W::Tray}}}, Tab::Quick},
        {"missing, tray on ai", {}, {{Tab::Ai, {W::Tray}}}, Tab::Ai},
        {"names no widget", "Send", {{Tab::Tools, {W::Send}}, {Tab::Ai, {W::Tray}}}, Tab::Ai},
        {"no tray anywhere", {}, {{Tab::Nook, {W::Music}}}, Tab::Tray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlatform platform;
        if (c.lastWidget.isValid()) platform.defaults.setValue("drop.lastWidget", c.lastWidget);
        WidgetStore store;
        store.setLayouts(c.layouts);
        EXPECT_EQ(store.dropTarget(), c.target);
    }
}

}  // namespace
