/*
 * Tests the radio tab from its list model up to the drawn view. The model cases check that a new
 * list keeps the rows whose keys stay, which is what lets the tiles in the grid live on and move.
 * The text and geometry cases call static functions with plain values. The view cases set up the
 * shared radio service first and then load the QML, so the view starts with that state. Favourites
 * are added by toggling, which relies on each test beginning with none.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>

#include "core/KeyedListModel.h"
#include "core/NotchState.h"
#include "core/NotchTab.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "media/RadioService.h"
#include "notch/NotchSizes.h"
#include "support/EncodedImage.h"
#include "support/LoopbackHttpServer.h"
#include "support/SteppedAnimations.h"
#include "support/ViewHarness.h"
#include "support/WaitFor.h"
#include "views/RadioLineModel.h"
#include "views/RadioViewModel.h"
#include "views/StationLogoItem.h"

namespace {

using Source = RadioService::Source;

// The values are picked for the subtitle: the lower-case code comes out as PL, the first of the
// two tags is shown, and the bitrate gets its unit. The address points to the local machine, so
// playing it needs no outside network.
RadioStation station(const QString& id) {
    RadioStation s;
    s.id = id;
    s.name = "Radio " + id;
    s.url = "http://127.0.0.1:1/" + id;
    s.countryCode = "pl";
    s.tags = "jazz, smooth";
    s.bitrate = 128;
    return s;
}

// A repeated key gives a repeated row; nothing is filtered here, which lets a test hand the model
// a list with duplicates.
QList<KeyedListModel::Row> rows(const QStringList& keys) {
    QList<KeyedListModel::Row> list;
    for (const QString& key : keys) list.append({key, QVariant::fromValue(station(key))});
    return list;
}

// One change from an old key list to a new one, run as its own test. The name becomes part of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct KeyedChange {
    const char* name;
    QStringList before;
    QStringList after;
    bool replaced;  // no key in common: the rows are replaced at once
};

// GoogleTest finds this by argument type and prints the name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const KeyedChange& c, std::ostream* out) {
    *out << c.name;
}

class KeyedListModelTest : public ::testing::TestWithParam<KeyedChange> {};

// Rows that stay keep their identity (their persistent indexes follow them),
// so their delegates stay while single ones leave or come.
TEST_P(KeyedListModelTest, NewListsChangeSingleRowsAndKeepTheOthers) {
    const KeyedChange& c = GetParam();
    KeyedListModel model("stationId", "station");
    // The tester listens to the model's signals and aborts on a wrong one, such as a remove
    // announced for rows that don't exist. It is attached before the first rows so that they are
    // checked as well.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(rows(c.before));
    QHash<QString, QPersistentModelIndex> kept;
    // Only keys that are also in the new list get an index. For a repeated key the first row
    // counts: in "a", "a", "b" the index belongs to row 0, and that row has to survive when the
    // duplicate goes.
    for (int row = 0; row < model.rowCount(); ++row)
        if (c.after.contains(c.before[row]) && !kept.contains(c.before[row]))
            kept.insert(c.before[row], model.index(row));
    // Placed after the first setRows, so only the change under test is counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    model.setRows(rows(c.after));
    EXPECT_EQ(model.keys(), c.after);
    EXPECT_EQ(resets.count(), c.replaced ? 1 : 0);
    EXPECT_EQ(model.count(), c.after.size());
    // A persistent index turns invalid when its row is removed or the model is reset. A valid one
    // with the right key therefore shows that the row was moved, not taken out and put back.
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        ASSERT_TRUE(it.value().isValid()) << it.key().toStdString();
        EXPECT_EQ(it.value().data(KeyedListModel::KeyRole).toString(), it.key());
    }
}

// MixedChanges does everything at once: a and c leave, x comes in, and d moves ahead of b.
// FirstList and Emptied have no key in common either, as one side is empty, so they count as
// replacements.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeyedListModelTest,
    ::testing::Values(KeyedChange{"OneTakenOut", {"a", "b", "c", "d"}, {"a", "c", "d"}, false},
                      KeyedChange{"LastTakenOut", {"a", "b"}, {"a"}, false},
                      KeyedChange{"OneAdded", {"a", "b"}, {"a", "b", "c"}, false},
                      KeyedChange{"Reordered", {"a", "b", "c"}, {"c", "a", "b"}, false},
                      KeyedChange{"MixedChanges", {"a", "b", "c", "d"}, {"d", "x", "b"}, false},
                      KeyedChange{"RepeatedKeyDropped", {"a", "a", "b"}, {"a", "b"}, false},
                      KeyedChange{"NothingShared", {"a", "b"}, {"c", "d"}, true},
                      KeyedChange{"FirstList", {}, {"a", "b"}, true},
                      KeyedChange{"Emptied", {"a", "b"}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyedListModelTest, ANewValueChangesItsRowInPlace) {
    KeyedListModel model("stationId", "station");
    model.setRows(rows({"a", "b"}));
    const QPersistentModelIndex b = model.index(1);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The keys are the same as before and only the station behind b differs, so neither rows nor
    // order may change.
    QList<KeyedListModel::Row> renamed = rows({"a", "b"});
    RadioStation other = station("b");
    other.name = "Nowa nazwa";
    renamed[1].value = QVariant::fromValue(other);
    model.setRows(renamed);
    // A single signal also means that the row of a, whose value is equal, isn't announced again.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    ASSERT_TRUE(b.isValid());
    EXPECT_EQ(b.data(KeyedListModel::ValueRole).value<RadioStation>().name, "Nowa nazwa");
}

TEST(RadioViewModelTest, StatusLineTakesConnectingThenTitleThenHintThenSubtitle) {
    const RadioStation s = station("1");
    // Connecting wins although a title is given as well; the title in turn wins over the subtitle.
    EXPECT_EQ(RadioViewModel::statusLine(true, "Tytuł", s), "Łączenie…");
    EXPECT_EQ(RadioViewModel::statusLine(false, "Tytuł", s), "Tytuł");
    EXPECT_EQ(RadioViewModel::statusLine(false, "", std::nullopt),
              "Ulubione, popularne albo szukaj");
    // Country code in capitals, the first tag only, then the bitrate.
    EXPECT_EQ(RadioViewModel::statusLine(false, "", s), u"PL \u00b7 jazz \u00b7 128 kb/s"_qs);
}

TEST(RadioViewModelTest, EmptyStateFollowsTheRulesInOrder) {
    struct Case {
        bool loading, failed;
        Source source;
        QString query;
        QString symbol, message;
    };
    // Message and symbol follow separate rules. Loading decides the message before failure does,
    // while the symbol takes no notice of loading: the first row pairs the failure symbol with the
    // loading text. Favourites keep their star even after a failure. A query of blanks counts as
    // typed, so it gets "nothing found" and not the hint.
    const Case cases[] = {
        {true, true, Source::popular, "", "wifi.exclamationmark", "Ładowanie stacji…"},
        {false, true, Source::search, "x", "wifi.exclamationmark",
         "Nie udało się pobrać stacji. Sprawdź internet."},
        {false, true, Source::favorites, "", "star",
         "Nie udało się pobrać stacji. Sprawdź internet."},
        {false, false, Source::favorites, "", "star",
         "Brak ulubionych. Kliknij ☆ przy stacji, żeby dodać ją do swojej listy."},
        {false, false, Source::popular, "", "dot.radiowaves.left.and.right",
         "Brak stacji dla tego kraju."},
        {false, false, Source::search, "", "magnifyingglass",
         "Wpisz nazwę stacji, np. RMF, BBC, Jazz."},
        {false, false, Source::search, "   ", "magnifyingglass", "Nic nie znaleziono."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RadioViewModel::emptySymbol(c.source, c.failed), c.symbol)
            << c.message.toStdString();
        EXPECT_EQ(RadioViewModel::emptyMessage(c.loading, c.failed, c.source, c.query), c.message);
    }
}

TEST(RadioViewModelTest, CountryChipCyclesWithItsFlag) {
    // Each letter becomes its regional indicator, counted from U+1F1E6 for A: P is 15 further on,
    // U+1F1F5, and L is 11 further on, U+1F1F1. A font with flags draws the pair as one.
    EXPECT_EQ(RadioViewModel::flag("pl"), u"\U0001F1F5\U0001F1F1"_qs);
    EXPECT_EQ(RadioViewModel::flag(""), "");
    const QStringList choices{"PL", "GB", "US", "DE", "FR", "ES", "IT"};
    EXPECT_EQ(RadioViewModel::nextCountry("PL", choices), "GB");
    EXPECT_EQ(RadioViewModel::nextCountry("IT", choices), "PL");
    EXPECT_EQ(RadioViewModel::nextCountry("SE", choices), "PL") << "not in the cycle: the first";

    const QStringList all = RadioService::countryChoices();
    EXPECT_EQ(all.first(), RadioService::systemCountry());
    // The system's country comes first. If it is one of the seven, the list stays at seven; a
    // country such as SE is put in front and makes it eight.
    EXPECT_EQ(all.size(), choices.contains(all.first()) ? 7 : 8);
    EXPECT_EQ(all.mid(all.size() - 6), choices.mid(1));
}

// The chip's tooltip names the country in the interface's language.
TEST(RadioViewModelTest, CountryHelpNamesTheCountryInPolish) {
    FakePlatform platform;
    // The default locale belongs to the whole process, so it is kept here and put back at the end.
    // The checks between don't stop the test, so the restoring line is reached even when one
    // fails.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    RadioViewModel model;
    for (const auto& [code, name] : {std::pair{"GB", "Wielka Brytania"},
                                     {"DE", "Niemcy"},
                                     {"QQ", "QQ"}}) {  // no such country: its code
        // The same model is asked each time, so it has to read the service's present country and
        // not one it kept from its creation.
        RadioService::shared().setCountry(code);
        EXPECT_EQ(model.countryHelp(), RadioViewModel::flag(code) + ' ' + name) << code;
    }
    QLocale::setDefault(before);
}

TEST(RadioViewModelTest, EditingTheSearchShowsTheSearchAndWaitsForAPause) {
    FakePlatform platform;
    RadioViewModel model;
    RadioService& radio = RadioService::shared();
    // A favourite has to exist, since clearing the search goes back to the favourites when there
    // are some.
    radio.toggleFavorite(station("1"));
    radio.selectSource(Source::favorites);
    model.editQuery("ja");
    EXPECT_EQ(model.source(), "search");
    // The source switches at the first edit, but no request has started yet.
    EXPECT_FALSE(radio.loading()) << "the search waits for a pause in typing";
    model.clearSearch();
    EXPECT_EQ(model.query(), "");
    EXPECT_EQ(model.source(), "favorites") << "with favourites, back to them";
}

TEST(RadioLineTest, StreamLineAndTextColour) {
    const RadioStation s = station("1");
    const QString dot = QStringLiteral("  \u00b7  ");
    // Without a station the line is empty, even while connecting.
    EXPECT_EQ(RadioLineModel::streamLine(std::nullopt, true, "x"), "");
    EXPECT_EQ(RadioLineModel::streamLine(s, true, "Tytuł"), "Radio 1" + dot + "Łączenie…");
    // An empty title drops the separator too, so the line doesn't end in a lone dot.
    EXPECT_EQ(RadioLineModel::streamLine(s, false, ""), "Radio 1");
    EXPECT_EQ(RadioLineModel::streamLine(s, false, "A - B"), "Radio 1" + dot + "A - B");

    // Pure green is lightened: the channels at 0 rise to 0.45 and the full one stays at 1, which
    // keeps text readable on black.
    const QColor light = RadioLineModel::textColor(QColor::fromRgbF(0, 1, 0));
    EXPECT_NEAR(light.redF(), 0.45, 0.01);
    EXPECT_NEAR(light.greenF(), 1.0, 0.01);
}

TEST(RadioLineTest, CollapsedGeometryFollowsTheNotch) {
    FakePlatform platform;
    NotchState::Geometry plain;
    plain.notchSize = QSizeF(120, 7);
    NotchState screen(plain);
    const auto none = RadioLineModel::collapsedGeometry(&screen);
    // Without a notch the row has a height of its own; the 7 from the geometry isn't used.
    EXPECT_EQ(none.rowHeight, 26);
    EXPECT_EQ(none.iconSize, 14);
    EXPECT_EQ(none.sideWidth, 30);

    NotchState::Geometry notched;
    notched.notchSize = QSizeF(200, 32);
    notched.hasNotch = true;
    NotchState withNotch(notched);
    const auto g = RadioLineModel::collapsedGeometry(&withNotch);
    EXPECT_EQ(g.rowHeight, 32);
    EXPECT_EQ(g.iconSize, 20);
    // What the collapsed width leaves beside the 200 wide notch is shared equally by the two
    // sides.
    EXPECT_EQ(
        g.sideWidth,
        (NotchSizes(withNotch).collapsedSize(NotchState::CollapsedMode::Radio).width() - 200) / 2);
    // The notch flag is still set, so this also shows that the island takes precedence. The row
    // shrinks to 6, but the icon doesn't get smaller than it is without a notch.
    notched.systemIsland = true;
    NotchState island(notched);
    EXPECT_EQ(RadioLineModel::collapsedGeometry(&island).rowHeight, 6);
    EXPECT_EQ(RadioLineModel::collapsedGeometry(&island).iconSize, 14);
}

TEST(StationLogoTest, OnlyWebAddressesAreFetched) {
    // The scheme is compared as written: capitals are refused, and so is "httpx", which starts
    // with the right letters but has no scheme separator.
    for (const QString bad : {"", "HTTP://s/i.png", "data:image/png;base64,AA", "file:///i.png",
                              "ftp://s/i.png", "httpx"})
        EXPECT_FALSE(StationLogoItem::isFetchable(bad)) << bad.toStdString();
    EXPECT_TRUE(StationLogoItem::isFetchable("https://s/i.png"));
}

// Threads of the process that carry network requests.
int networkThreads() {
    // Reads the names of the process's own threads from /proc, so it works on Linux only. The
    // kernel cuts such a name to 15 characters, which is why a prefix is compared. A thread that
    // ends between the listing and the open is simply not counted.
    int count = 0;
    for (const QString& task :
         QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name("/proc/self/task/" + task + "/comm");
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("QNetworkAccess")) ++count;
    }
    return count;
}

TEST(RadioViewTest, TheGridsLogosLoadOverOneConnectionThread) {
    FakePlatform platform;
    LoopbackHttpServer server;
    server.route("/logo.png", {200, encodedImage(QSize(16, 16), "PNG"), "image/png"});
    RadioService& radio = RadioService::shared();
    for (int i = 1; i <= 6; ++i) {
        RadioStation s = station(QString::number(i));
        // The stations share one address on one server, so a single thread is enough for the lot.
        s.favicon = server.baseUrl().toString() + "/logo.png";
        radio.toggleFavorite(s);
    }
    radio.selectSource(Source::favorites);
    // Counted before the view exists, because loading it starts the requests. Threads left by
    // earlier tests drop out of the difference.
    const int before = networkThreads();
    ViewHarness view("RadioView.qml", QSize(900, 150));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    // The tiles' logos; the panel's own shows no station.
    QList<QQuickItem*> logos = view.findAll("favicon");
    logos.removeIf([](QQuickItem* logo) { return logo->property("favicon").toString().isEmpty(); });
    // The grid makes tiles only for columns in sight, so fewer than six may be there, but several
    // are needed to say anything about sharing.
    ASSERT_GE(logos.size(), 3);
    EXPECT_TRUE(waitFor([&] {
        return std::all_of(logos.begin(), logos.end(),
                           [](QQuickItem* logo) { return logo->property("loaded").toBool(); });
    }));
    // A difference of 0 is fine as well: the thread may already have been running.
    EXPECT_LE(networkThreads() - before, 1);
}

TEST(RadioViewTest, GridFillsColumnByColumnAndMarksTheStationOnAir) {
    FakePlatform platform;
    RadioService& radio = RadioService::shared();
    for (int i = 1; i <= 8; ++i) radio.toggleFavorite(station(QString::number(i)));
    radio.selectSource(Source::favorites);
    // Played before the view is made, so the tile has to pick up the current station from the
    // service's state and not from a change signal.
    radio.play(station("2"));
    ViewHarness view("RadioView.qml", QSize(900, 150));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    EXPECT_EQ(view.find("stationGrid")->property("count"), 8);
    // The grid makes tiles only for the columns in sight.
    const QList<QQuickItem*> names = view.findAll("name");
    ASSERT_GE(names.size(), 3);
    // The name label lies three levels below its tile. A layer added or removed in the tile's QML
    // has to be matched here.
    const auto tileOf = [](QQuickItem* name) {
        return name->parentItem()->parentItem()->parentItem();
    };
    const QQuickItem* first = tileOf(names[0]);
    const QQuickItem* second = tileOf(names[1]);
    const QQuickItem* third = tileOf(names[2]);
    // Stations 1 and 2 share the first column and 3 opens the next one: columns fill from top to
    // bottom before the grid goes right.
    EXPECT_EQ(first->x(), second->x()) << "the second favourite under the first";
    EXPECT_GT(second->y(), first->y());
    EXPECT_GT(third->x(), first->x());
    EXPECT_TRUE(second->property("current").toBool()) << "connecting counts as on air";
    EXPECT_FALSE(first->property("current").toBool());
    EXPECT_EQ(view.find("statusLine")->property("text"), "Łączenie…");
    EXPECT_FALSE(view.find("emptyState")->isVisible());
    EXPECT_TRUE(view.find("playButton")->isEnabled());
}

// Finds a tile by its station and not by its place, which changes during the test. The result is
// null when the grid has made no tile for that station.
QQuickItem* tileOf(ViewHarness& view, const QString& id) {
    for (QQuickItem* tile : view.findAll("stationTile"))
        if (tile->property("stationId").toString() == id) return tile;
    return nullptr;
}

TEST(RadioViewTest, AStarTakenFromAFavouriteSpringsItsTileAwayAndKeepsTheOthers) {
    FakePlatform platform;
    // Animation time now moves only with step, so the test can look at the middle of a spring
    // without depending on the machine's speed.
    SteppedAnimations clock;
    RadioService& radio = RadioService::shared();
    for (int i = 1; i <= 6; ++i) radio.toggleFavorite(station(QString::number(i)));
    radio.selectSource(Source::favorites);
    ViewHarness view("RadioView.qml", QSize(1100, 150));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    clock.step(0);
    // A QPointer becomes null when its item is destroyed. That tells a tile that was kept from a
    // new one made for the same station.
    QPointer<QQuickItem> first = tileOf(view, "1");
    QPointer<QQuickItem> second = tileOf(view, "2");
    QPointer<QQuickItem> third = tileOf(view, "3");
    ASSERT_TRUE(first && second && third);
    const QPointF secondPlace = second->position();
    const QPointF thirdPlace = third->position();

    // The search is limited to the second tile, as each tile has a star of this name.
    QQuickItem* star = view.findAll("tileStar", second).value(0);
    ASSERT_NE(star, nullptr);
    QMetaObject::invokeMethod(star, "clicked");
    QQuickItem* grid = view.find("stationGrid");
    // Layout normally waits for the next frame. Forcing it now starts the transitions, so that the
    // step that follows has something to move.
    grid->ensurePolished();  // the grid lays out its change
    clock.step(60);
    EXPECT_EQ(grid->property("count"), 5);
    ASSERT_TRUE(second) << "the tile leaves with the spring";
    EXPECT_GT(second->opacity(), 0.0);
    EXPECT_LT(second->opacity(), 1.0);
    // Being at neither the old nor the new place proves that the tile is gliding and didn't jump.
    EXPECT_NE(third->position(), thirdPlace) << "the next tile is on its way";
    EXPECT_NE(third->position(), secondPlace);

    clock.step(1000);
    // Items released with deleteLater go only when their deferred delete events are delivered, and
    // no event loop is running here to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The view may destroy the tile or keep it hidden for reuse; either way it must not be seen.
    EXPECT_TRUE(!second || !second->isVisible());
    ASSERT_TRUE(first && third) << "the other tiles were kept, not made anew";
    EXPECT_EQ(third->position(), secondPlace);
    EXPECT_EQ(first->opacity(), 1.0);

    // A change that no star made shows at once.
    QPointer<QQuickItem> fourth = tileOf(view, "4");
    ASSERT_TRUE(fourth);
    // The service is called directly here, not through a star. With a step of 0 no animation time
    // passes, so the tile has to be gone without a spring.
    radio.toggleFavorite(station("4"));
    grid->ensurePolished();
    clock.step(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!fourth || !fourth->isVisible());
    EXPECT_TRUE(first && third);
}

TEST(RadioViewTest, TheLoadingSpinnerIsLightOnTheDarkPanel) {
    FakePlatform platform;
    LoopbackHttpServer directory;
    // The directory never finishes its answer: the list keeps loading.
    directory.route("/json/stations/search", {200, "[", "application/json", true});
    // The address has to be set before the popular source is chosen, since that choice sends the
    // request.
    Settings::radioDirectory.set(directory.baseUrl().toString() + "/json/");
    RadioService& radio = RadioService::shared();
    radio.setCountry("PL");
    radio.selectSource(Source::popular);
    // If the list weren't loading, there would be no spinner to look at.
    ASSERT_TRUE(radio.loading());
    ViewHarness view("RadioView.qml", QSize(900, 150));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* spinner = view.find("spinner");
    ASSERT_TRUE(spinner && spinner->isVisible());
    const QImage picture = view.grab(spinner);
    int drawn = 0, light = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Pixels that are mostly transparent are the soft edges, whose colour says little
            // about the spinner.
            if (c.alpha() < 128) continue;
            ++drawn;
            // The darkest channel decides, so a strong colour such as pure green doesn't pass as
            // light.
            if (std::min({c.red(), c.green(), c.blue()}) > 200) ++light;
        }
    // An empty picture would have 0 light out of 0 drawn pixels and pass the next check.
    ASSERT_GT(drawn, 0);
    EXPECT_EQ(light, drawn);
}

// Pixels of the red half of the Polish flag.
int flagRedPixels(const QImage& picture) {
    // The limits leave room for smoothed edges and shades of red. White text has high green and
    // blue, so the label beside the flag isn't counted.
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 90 && c.blue() < 110) ++red;
        }
    return red;
}

// The tab's view is made anew each time the tab shows: the country chip is
// drawn the same each time, its flag included. (The chip's press label,
// hidden behind its own, once spoilt the emoji face for every later text.)
TEST(RadioViewTest, TheCountryChipKeepsItsFlagEachTimeTheTabShows) {
    using Tab = NotchTab::Tab;
    FakePlatform platform;
    SteppedAnimations clock;
    RadioService& radio = RadioService::shared();
    radio.setCountry("PL");
    radio.selectSource(Source::popular);
    NotchState::Geometry geometry;
    geometry.notchSize = {185, 32};
    geometry.hasNotch = true;
    NotchState state(geometry);
    state.setTab(Tab::Radio);
    state.setIsExpanded(true);
    // The whole expanded view is loaded, not just the radio view, because the tab switch is what
    // makes the radio view anew.
    ViewHarness view("ExpandedView.qml", QSize(1000, 190),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QList<double> widths;
    for (int shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE(shown);
        // Going to another tab and letting a second of animation pass takes the radio view off
        // before it is shown again.
        if (shown > 1) {
            state.setTab(Tab::Nook);
            clock.step(1000);
            state.setTab(Tab::Radio);
        }
        clock.step(1000);
        auto* tab = view.find("tabContent")->property("currentItem").value<QQuickItem*>();
        ASSERT_NE(tab, nullptr);
        ASSERT_EQ(tab->objectName(), "radioView");
        // Searching below the current tab leaves out a chip from a view that is still on its way
        // out.
        const QList<QQuickItem*> chips = view.findAll("countryChip", tab);
        ASSERT_EQ(chips.size(), 1);
        QQuickItem* chip = chips.first();
        ASSERT_TRUE(chip->isVisible());
        EXPECT_EQ(chip->property("text").toString(), RadioViewModel::flag("PL") + " PL");
        widths << chip->width();
        // The text alone would be right even if the flag came out as two letters, so the drawn
        // pixels are counted.
        EXPECT_GT(flagRedPixels(view.grab(chip)), 10) << "no flag drawn";
    }
    // A flag drawn with another font would usually change the chip's width, which makes this a
    // second sign of the same trouble.
    EXPECT_EQ(widths[1], widths[0]);
}

TEST(RadioViewTest, WithoutStationsTheEmptyStateAndADisabledPlayButtonShow) {
    FakePlatform platform;
    // No favourite has been added, so the list is empty without any request and the message is the
    // one for favourites.
    RadioService::shared().selectSource(Source::favorites);
    ViewHarness view("RadioView.qml", QSize(900, 150));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    EXPECT_TRUE(view.find("emptyState")->isVisible());
    EXPECT_EQ(view.find("emptyMessage")->property("text"),
              "Brak ulubionych. Kliknij ☆ przy stacji, żeby dodać ją do swojej listy.");
    EXPECT_FALSE(view.find("playButton")->isEnabled());
    // With no station in the panel there is nothing to mark as a favourite, and the country chip
    // has no use in the favourites list.
    EXPECT_FALSE(view.find("panelStar")->isVisible());
    EXPECT_FALSE(view.find("countryChip")->isVisible());
}

}  // namespace
