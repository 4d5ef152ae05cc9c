/*
 * Drives the settings pages with synthetic clicks and key presses and compares what the items show
 * with what the fake platform stored. Most tests load SettingsView.qml in a harness, open a page,
 * find items by object name and act on them, so the object names and the nesting of rows in the
 * QML are part of what these tests rely on. The fake platform lives in the fixture and is
 * therefore there before a view loads and after it goes. The last tests use the real lead and
 * settings windows instead, closing and reopening them to see what outlives a view.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickView>
#include <QSet>
#include <QTest>
#include <functional>

#include "calendar/ReminderCenter.h"
#include "core/ActivationPolicy.h"
#include "core/Settings.h"
#include "core/WindowRoom.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "settings/CustomReminderWindow.h"
#include "settings/SettingsWindow.h"
#include "support/QtPrinters.h"
#include "support/ViewHarness.h"

namespace {

// Tall enough that the longest page shows whole, so every control takes clicks.
constexpr QSize kTall(660, 1500);

// The point is in the item's own coordinates, and a negative x stands for its centre. The press
// goes to the window at the mapped place, so whatever lies on top there receives it, as with a
// real pointer. The assertion ends only this helper: after a null item the calling test goes on
// with its next line.
void click(QQuickItem* item, QPointF at = {-1, -1}) {
    ASSERT_NE(item, nullptr);
    if (at.x() < 0) at = QPointF(item->width() / 2, item->height() / 2);
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, item->mapToScene(at).toPoint());
}

// Opens a page as a click in the sidebar would.
void openPage(const ViewHarness& view, const char* page) {
    view.root()->property("view").value<QObject*>()->setProperty("page", page);
}

// Whether `item` passes between its old and its new place on `axis` ("x" or
// "y") after `act`, arriving at `to`: a slide rather than a jump.
bool slides(QQuickItem* item, const char* axis, qreal to, const std::function<void()>& act) {
    // The start is taken before the action, and only a value that is neither start nor end counts
    // as between. A knob going from 20 to 2 by way of 11 slides; one set straight to 2 reports a
    // single change, already at the end, and does not.
    const qreal from = item->property(axis).toReal();
    bool between = false;
    auto watch = [&] {
        const qreal at = item->property(axis).toReal();
        between = between || (at != from && at != to);
    };
    const QMetaObject::Connection x = QObject::connect(item, &QQuickItem::xChanged, watch);
    const QMetaObject::Connection y = QObject::connect(item, &QQuickItem::yChanged, watch);
    act();
    // Waiting runs the event loop, which the animation needs to advance. The comparison is exact,
    // so the animation has to finish on precisely this value within five seconds.
    const bool arrived = QTest::qWaitFor([&] { return item->property(axis).toReal() == to; }, 5000);
    // The watcher refers to locals of this function, so it must not stay connected: a later move
    // of the item would write to variables that are gone.
    QObject::disconnect(x);
    QObject::disconnect(y);
    return arrived && between;
}

QString text(QQuickItem* item) {
    // The marker keeps a missing item apart from one whose text is empty, and makes the comparison
    // fail instead of reading through null.
    return item ? item->property("text").toString() : QString("<none>");
}

struct PageCase {
    const char* page;
    const char* title;
    qsizetype switches;  // settings switches on the page
};

// GoogleTest finds this by argument type and prints the page's name in failures in place of the
// struct's bytes.
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.page;
}

// A new fixture is made for each case, so nothing one page stores reaches the next.
class SettingsPageView : public ::testing::TestWithParam<PageCase> {
protected:
    FakePlatform platform;
};

TEST_P(SettingsPageView, ShowsItsHeaderAndRows) {
    const PageCase& c = GetParam();
    ViewHarness view("SettingsView.qml", kTall);
    openPage(view, c.page);
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    EXPECT_EQ(view.errors(), "");
    EXPECT_EQ(text(view.find("pageTitle")), c.title);
    EXPECT_EQ(view.countShown("rowSwitch"), c.switches);
    EXPECT_GT(view.find("pageBody")->height(), 40);

    // The selected sidebar row is lit; the others are not. Some pages draw
    // on an opaque surface, others on a clear one: the light is compared as
    // it shows over the settings' dark backdrop.
    const QImage picture = view.grab();
    // Weighting the grey level by alpha gives what the colour adds over a dark ground: an opaque
    // grey of 60 counts 60, while a grey of 200 at alpha 51 counts only 200 * 51 / 255 = 40.
    auto lightAt = [&](const QString& page) {
        const QColor c =
            picture.pixelColor(view.find("sidebarRow-" + page)->mapToScene({4, 16}).toPoint());
        return qGray(c.rgb()) * c.alpha() / 255;
    };
    // The row to compare with must be one that is not selected, so the look page is measured
    // against tabs and the other pages against look.
    EXPECT_GT(lightAt(c.page), lightAt(c.page == QString("look") ? "tabs" : "look"));
}

// A switch added to a page has to be counted here; the 4 and 26 of general and activities are
// repeated in the test of unavailable switches. The page also becomes the test's name, so it must
// be unique and hold only characters a test name may have.
INSTANTIATE_TEST_SUITE_P(
    Pages, SettingsPageView,
    ::testing::Values(PageCase{"general", "Ogólne", 4}, PageCase{"look", "Wygląd", 7},
                      PageCase{"activities", "Aktywności", 26}, PageCase{"tabs", "Zakładki", 17},
                      PageCase{"reminders", "Przypomnienia", 9}, PageCase{"about", "O Brimlet", 0}),
    [](const auto& info) { return std::string(info.param.page); });

class SettingsViewTest : public ::testing::Test {
protected:
    FakePlatform platform;
};

TEST_F(SettingsViewTest, TheSidebarChangesThePage) {
    QCoreApplication::setApplicationVersion("4.2");
    ViewHarness view("SettingsView.qml", {660, 520});
    EXPECT_EQ(text(view.find("pageTitle")), "Ogólne");
    click(view.find("sidebarRow-reminders"));
    EXPECT_EQ(text(view.find("pageTitle")), "Przypomnienia");
    EXPECT_EQ(text(view.find("versionFooter")),
              "Brimlet " + QCoreApplication::applicationVersion());
}

TEST_F(SettingsViewTest, ASwitchWritesAtOnceAndKeepsFollowingTheSetting) {
    ViewHarness view("SettingsView.qml", {660, 520});
    QQuickItem* hotkey = nullptr;
    // Rows share their object names, so this one is told apart by its title. The row itself is the
    // title's grandparent: another layer of nesting in the QML would make this pick the wrong
    // item.
    for (QQuickItem* row : view.findAll("rowTitle"))
        if (text(row) == "Skrót Ctrl+Alt+N otwiera panel") hotkey = row->parentItem()->parentItem();
    ASSERT_NE(hotkey, nullptr);
    QQuickItem* toggle = view.findAll("rowSwitch", hotkey).value(0);
    ASSERT_NE(toggle, nullptr);

    // The gap between the title and the switch takes no click.
    click(hotkey, {hotkey->width() - 80, 20});
    // Asking whether a value is stored, not what it is, also catches a click that writes the
    // default back.
    EXPECT_FALSE(platform.defaults.hasStoredValue("hotkey"));

    // The knob slides across.
    EXPECT_TRUE(slides(view.findAll("knob", toggle).value(0), "x", 2, [&] { click(toggle); }));
    // The hotkey is on while nothing is stored, so the first click stores false, and the x of 2
    // awaited above is the knob's place when off.
    EXPECT_EQ(platform.defaults.value("hotkey"), false);
    EXPECT_EQ(toggle->property("on"), false);
    // A click that assigned the switch's state directly would break its binding to the setting,
    // and this outside change would then go unseen. The next click has to start from the new value
    // too, which is why it stores false once more.
    platform.defaults.setValue("hotkey", true);  // changed elsewhere
    EXPECT_EQ(toggle->property("on"), true);
    click(toggle);
    EXPECT_EQ(platform.defaults.value("hotkey"), false);
}

// A switch that could not act is left out: a pointer without haptic
// feedback, a desktop whose screenshot tool has no thumbnail to hide.
TEST_F(SettingsViewTest, ASwitchShowsOnlyWhereSomethingActsOnIt) {
    struct Case {
        const char* row;
        const char* page;
        // Points into the fixture's fake, so that one loop can flip a different capability for
        // each case.
        bool* available;
        qsizetype switches;  // on the page with the switch
    };
    for (const Case& c :
         {Case{"haptics", "general", &platform.haptics.available, 4},
          Case{"hideSystemThumbnail", "activities", &platform.screenshots.controls, 26}}) {
        for (const bool available : {true, false}) {
            SCOPED_TRACE(std::string(c.row) + (available ? " available" : " not available"));
            *c.available = available;
            // The view is made after the flag is set and anew in each round, so the test covers
            // what a page shows when it loads, not a capability that changes while it is open.
            ViewHarness view("SettingsView.qml", kTall);
            openPage(view, c.page);
            ASSERT_NE(view.find(c.row), nullptr);
            // The row is expected to exist in both rounds and only to be hidden, so a missing item
            // counts as a failure and not as a switch left out.
            EXPECT_EQ(view.find(c.row)->isVisible(), available);
            // Just the one switch may go: general drops from 4 to 3 and activities from 26 to 25.
            EXPECT_EQ(view.countShown("rowSwitch"), available ? c.switches : c.switches - 1);
        }
        *c.available = true;
    }
}

// At the window's own size, a page shows a scroll track only where it is
// taller than its room: the general page fits, the activities do not.
TEST_F(SettingsViewTest, APageShowsAScrollTrackOnlyWhereItRunsPastItsRoom) {
    for (const auto& [page, scrolls] :
         {std::pair{"general", false}, std::pair{"activities", true}}) {
        ViewHarness view("SettingsView.qml", {660, 520});
        openPage(view, page);
        // Rendering a frame gets the page laid out first; the track depends on the content's
        // height.
        view.grab();
        QQuickItem* track = view.find("pageScrollBar");
        ASSERT_NE(track, nullptr) << page;
        EXPECT_EQ(track->isVisible(), scrolls) << page;
    }
}

TEST_F(SettingsViewTest, TheCutoutChipOfTheStoredStyleIsSelected) {
    ViewHarness view("SettingsView.qml", {660, 520});
    // Nothing is stored yet, and auto is what that means.
    EXPECT_EQ(view.find("cutout-auto")->property("selected"), true);
    platform.defaults.setValue("cutoutStyle", "system");
    // The stored "system" matches no chip, so none is lit. Falling back to auto here would show a
    // choice the store does not hold.
    for (const char* chip : {"cutout-auto", "cutout-notch", "cutout-island"})
        EXPECT_EQ(view.find(chip)->property("selected"), false) << chip;
    click(view.find("cutout-island"));
    EXPECT_EQ(platform.defaults.value("cutoutStyle"), "island");
    EXPECT_EQ(view.find("cutout-island")->property("selected"), true);
}

TEST_F(SettingsViewTest, TheTickerTextRowShowsOnlyForTheUsersOwnText) {
    platform.defaults.setValue("ticker.mode", "Custom");  // wrong case: no chip
    ViewHarness view("SettingsView.qml", kTall);
    openPage(view, "look");
    for (const char* chip : {"ticker-date", "ticker-custom", "ticker-off"})
        EXPECT_EQ(view.find(chip)->property("selected"), false) << chip;
    EXPECT_FALSE(view.find("tickerTextRow")->isVisible());

    click(view.find("ticker-custom"));
    EXPECT_EQ(platform.defaults.value("ticker.mode"), "custom");
    ASSERT_TRUE(view.find("tickerTextRow")->isVisible());
    QQuickItem* field = view.find("tickerText");
    // Keys sent to the window go to the item with focus, so the field has to take it before the
    // typing starts.
    field->forceActiveFocus();
    for (char key : std::string("Hej")) QTest::keyClick(field->window(), key);
    // No Return was pressed: this text is stored as it is typed, unlike the server addresses,
    // which the test below commits with Return.
    EXPECT_EQ(platform.defaults.value("ticker.text"), "Hej");
}

TEST_F(SettingsViewTest, TheChosenSkinWearsTheRing) {
    ViewHarness view("SettingsView.qml", kTall);
    openPage(view, "look");
    auto ring = [&](const char* skin) {
        // The ring is looked for inside its own skin's item because the skins share the ring's
        // object name. Its opacity is read right after the click, so it has to switch at once: a
        // fade would still be between 0 and 1.
        return view.findAll("skinRing", view.find(QString("skin-") + skin)).value(0)->opacity();
    };
    EXPECT_EQ(ring("mint"), 1);
    EXPECT_EQ(ring("ocean"), 0);
    click(view.find("skin-ocean"));
    EXPECT_EQ(platform.defaults.value("skin"), "ocean");
    EXPECT_EQ(ring("mint"), 0);
    EXPECT_EQ(ring("ocean"), 1);
}

TEST_F(SettingsViewTest, APickedPetIsStoredAndItsTileChosen) {
    ViewHarness view("SettingsView.qml", kTall);
    openPage(view, "look");
    EXPECT_EQ(view.find("tile-fox")->property("selected"), true);  // nothing stored

    click(view.find("tile-panda"));
    EXPECT_EQ(platform.defaults.value("pet.kind"), "panda");
    EXPECT_EQ(view.find("tile-panda")->property("selected"), true);
    EXPECT_EQ(view.find("tile-fox")->property("selected"), false);

    click(view.find("tile-off"));
    EXPECT_EQ(platform.defaults.value("pet.kind"), "off");
    EXPECT_EQ(view.find("sendButton")->isEnabled(), false);
    // Turning the pet off writes its kind alone. The separate dock setting must stay unstored, not
    // merely keep its value.
    EXPECT_FALSE(platform.defaults.hasStoredValue("pet.inDock"));
}

TEST_F(SettingsViewTest, StandardControlsOnAPageTakeTheDarkColours) {
    ViewHarness view("SettingsView.qml", kTall);
    openPage(view, "look");
    QQuickItem* send = view.find("sendButton");
    ASSERT_NE(send, nullptr);
    for (const char* pet : {"fox", "off"}) {  // enabled, then disabled
        // The kind decides whether the send button is enabled, so the two values bring out both of
        // its looks, each of which could fall back to a light style.
        platform.defaults.setValue("pet.kind", pet);
        const QImage picture = view.grab();
        // Five pixels in from the left edge at half height, the sample is meant to meet the
        // button's surface and not its label. A light opaque grey of 240 would count 240 and fail
        // the limit below, while a grey of 90 passes.
        const QColor fill = picture.pixelColor(send->mapToScene({5, send->height() / 2}).toPoint());
        // As it shows over the settings' dark backdrop.
        EXPECT_LT(qGray(fill.rgb()) * fill.alpha() / 255, 110)
            << pet << " " << fill.name(QColor::HexArgb).toStdString();
    }
}

TEST_F(SettingsViewTest, AServerAddressOffThisMachineIsRefusedInItsRow) {
    ViewHarness view("SettingsView.qml", kTall);
    openPage(view, "activities");
    QQuickItem* row = view.find("server-ai.translatorURL");
    QQuickItem* field = view.findAll("serverField", row).value(0);
    ASSERT_NE(field, nullptr);
    // With nothing stored the field shows the default address, which is also what the first
    // retyping replaces.
    EXPECT_EQ(text(field), "http://127.0.0.1:5000");
    // Selecting everything first makes the typed address replace the old one instead of joining
    // it, and Return commits it. The field is kept across both entries, so storing an address must
    // not rebuild the row: the pointer would be left dangling.
    auto retype = [&](const char* address) {
        field->forceActiveFocus();
        QTest::keyClick(field->window(), Qt::Key_A, Qt::ControlModifier);
        for (char key : std::string(address)) QTest::keyClick(field->window(), key);
        QTest::keyClick(field->window(), Qt::Key_Return);
    };

    retype("http://10.1.2.3:5000");
    // A refused address leaves the setting absent, so the default stays in force while the row
    // explains the refusal.
    EXPECT_FALSE(platform.defaults.hasStoredValue("ai.translatorURL"));
    QQuickItem* error = view.findAll("serverError", row).value(0);
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(text(error).startsWith("Podaj adres http serwera na tym komputerze"));

    retype("http://localhost:5001");
    EXPECT_EQ(platform.defaults.value("ai.translatorURL"), "http://localhost:5001");
    // The same error item is read again: an accepted address has to take back the message of the
    // earlier refusal.
    EXPECT_FALSE(error->isVisible());
}

TEST_F(SettingsViewTest, TabRowsMoveAndHideTheirTabs) {
    ViewHarness view("SettingsView.qml", kTall);
    openPage(view, "tabs");
    QQuickItem* first = view.find("tabRow-nook");
    QQuickItem* up = view.findAll("upButton", first).value(0);
    EXPECT_FALSE(up->isEnabled());
    click(up);
    // Even a write of the unchanged order would show here, so the click on the disabled button
    // must have done nothing at all.
    EXPECT_FALSE(platform.defaults.hasStoredValue("tabOrder"));

    // The row slides one place down.
    QQuickItem* drives = view.find("tabRow-drives");
    // The drives row starts in second place, and going down swaps it with quick, which moves it by
    // one row height of 40 and makes the stored order begin "nook,quick,drives". The target is
    // worked out before the click. The item being watched has to be the one that moves: a list
    // that rebuilt its rows would leave nothing to slide.
    EXPECT_TRUE(slides(drives, "y", drives->y() + 40,
                       [&] { click(view.findAll("downButton", drives).value(0)); }));
    EXPECT_TRUE(Settings::tabOrder.value().startsWith("nook,quick,drives,"));

    click(view.findAll("rowSwitch", view.find("tabRow-radio")).value(0));
    EXPECT_EQ(Settings::hiddenTabs.value(), "radio");
    // The switch is looked up afresh after the click, so the check holds even if hiding a tab
    // rebuilds the rows.
    EXPECT_EQ(view.findAll("rowSwitch", view.find("tabRow-radio")).value(0)->property("on"), false);
}

TEST_F(SettingsViewTest, ALeadRowTurnsItsLeadOnAndOff) {
    ViewHarness view("SettingsView.qml", kTall);
    openPage(view, "reminders");
    // With nothing stored only 15 is on. The first change has to write that default out along with
    // the new lead, giving "15,60"; storing "60" alone would silently turn 15 off.
    click(view.findAll("rowSwitch", view.find("lead-60")).value(0));
    EXPECT_EQ(platform.defaults.value("reminders.leads"), "15,60");
    click(view.findAll("rowSwitch", view.find("lead-15")).value(0));
    EXPECT_EQ(platform.defaults.value("reminders.leads"), "60");
}

// The accounts button opens the desktop's accounts settings; where there
// are none, or they do not start, the page says why, in Polish, within its
// width, before any click where it is known beforehand.
TEST_F(SettingsViewTest, TheAccountsButtonSaysWhyNothingOpens) {
    const QString none =
        "Ten pulpit nie ma ustawień kont internetowych (mają je GNOME i KDE Plasma).";
    const QString failed = "Ustawienia kont internetowych nie dały się uruchomić.";
    const struct {
        const char* name;
        bool available;
        bool starts;
        QString before;
        QString after;
        // Counts attempts, not successes: 1 for settings that fail to start, and 0 where there is
        // nothing to start.
        int opens;
    } cases[] = {
        {"no accounts settings", false, false, none, none, 0},
        {"accounts settings that open", true, true, "", "", 1},
        {"accounts settings that do not start", true, false, "", failed, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform.onlineAccounts.available = c.available;
        platform.onlineAccounts.starts = c.starts;
        // One fake serves all three cases, so the count has to start again from zero, and the
        // flags are set before the view loads because the first case expects its message before
        // any click.
        platform.onlineAccounts.opens = 0;
        // The settings window's own size: the reason wraps within it.
        ViewHarness view("SettingsView.qml", QSize(660, 520));
        openPage(view, "reminders");
        QQuickItem* problem = view.find("accountsProblem");
        ASSERT_NE(problem, nullptr);
        const auto shows = [&](const QString& expected) {
            EXPECT_EQ(text(problem), expected);
            EXPECT_EQ(problem->isVisible(), !expected.isEmpty());
            if (expected.isEmpty()) return;
            // The width of the text itself is measured, not that of its item: a line running out
            // of a narrow item would go unnoticed otherwise. For a 660 wide window the text must
            // start right of 0 and end by 660.
            const QRectF shown = problem->mapRectToScene(
                QRectF(0, 0, problem->property("contentWidth").toReal(), problem->height()));
            EXPECT_GT(shown.left(), 0);
            EXPECT_LE(shown.right(), view.root()->width());
        };
        shows(c.before);
        click(view.find("addAccount"));
        EXPECT_EQ(platform.onlineAccounts.opens, c.opens);
        shows(c.after);
    }
}

// The first item of this name in the visual tree under `item`.
QQuickItem* shownItem(QQuickItem* item, const QString& objectName) {
    // The search is depth first and goes by visual parents, where findChild would follow object
    // ownership. Visibility is not looked at, so a hidden item of this name matches as well.
    if (item->objectName() == objectName) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = shownItem(child, objectName)) return found;
    return nullptr;
}

// A closed window goes with its view: what remains of it is only what the
// next one shows again.
void letClosedWindowsGo() {
    // Objects given to deleteLater normally wait for the event loop to come round. Sending these
    // events here deletes them at once, for all receivers, so the tests can check right away that
    // a view is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(SettingsViewTest, TheCustomLeadWindowOpensAgainOnTheLastAmountAndUnit) {
    ViewHarness view("SettingsView.qml", kTall);
    openPage(view, "reminders");
    click(view.find("customLead"));
    // The guarded pointer turns null when the view is deleted, which lets the test tell a window
    // that is closed from one that is destroyed.
    QPointer<QQuickView> window = CustomReminderWindow::window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->title(), "Własny czas przypomnienia");
    ASSERT_NE(window->rootObject(), nullptr) << "the window's view loads";
    click(view.find("customLead"));
    EXPECT_EQ(CustomReminderWindow::window(), window) << "one window while it shows";
    // The window holds the activation count once however often it is asked for, so a single close
    // can bring it back to 0.
    EXPECT_EQ(ActivationPolicy::shared().count(), 1);

    QQuickItem* form = window->rootObject();
    // Twelve units of 60 minutes, a lead of 720 minutes; the reopened window must show the same
    // pair and the label for 720.
    form->setProperty("amount", 12);
    form->setProperty("unit", 60);
    click(form->findChild<QQuickItem*>("cancelButton"));
    // The window is given up as soon as Cancel is clicked, although its view lives on until the
    // deferred deletion below.
    EXPECT_EQ(CustomReminderWindow::window(), nullptr);
    EXPECT_EQ(ActivationPolicy::shared().count(), 0);
    letClosedWindowsGo();
    EXPECT_TRUE(window.isNull()) << "a closed window gives its view back";

    click(view.find("customLead"));
    QQuickView* again = CustomReminderWindow::window();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(ActivationPolicy::shared().count(), 1);
    // This is a new root item, so the amount and unit can only have come from something that
    // outlived the first view.
    QQuickItem* shown = again->rootObject();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->property("amount"), 12);
    EXPECT_EQ(shown->property("unit"), 60);
    EXPECT_EQ(text(shown->findChild<QQuickItem*>("preview")), ReminderCenter::leadLabel(12 * 60));
}

TEST_F(SettingsViewTest, TheSettingsWindowOpensAgainOnItsPageWhereItStood) {
    SettingsWindow::show();
    QPointer<QQuickView> window = SettingsWindow::window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->position(),
              WindowRoom::centred(WindowRoom::of(*window->screen()), {660, 520}).topLeft())
        << "centred below the notch";
    SettingsWindow::show();
    EXPECT_EQ(SettingsWindow::window(), window);
    EXPECT_EQ(ActivationPolicy::shared().count(), 1) << "shown twice, held once";

    ASSERT_NE(window->rootObject(), nullptr);
    // The page and the position are both moved off their starting values, since a window that
    // remembered nothing would otherwise pass as well.
    window->rootObject()->property("view").value<QObject*>()->setProperty("page", "look");
    window->setPosition(140, 90);
    window->close();
    EXPECT_EQ(SettingsWindow::window(), nullptr);
    EXPECT_EQ(ActivationPolicy::shared().count(), 0);
    letClosedWindowsGo();
    EXPECT_TRUE(window.isNull()) << "a closed window gives its view back";

    SettingsWindow::show();
    QQuickView* again = SettingsWindow::window();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(ActivationPolicy::shared().count(), 1);
    // The stored place wins over centring the second time.
    EXPECT_EQ(again->position(), QPoint(140, 90));
    QQuickItem* root = again->rootObject();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->property("page"), "look");
    EXPECT_EQ(text(shownItem(root, "pageTitle")), "Wygląd");
    // A click is only meaningful once the window is on screen, so its exposure is awaited first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again));
    // The new view takes clicks: the sidebar changes its page.
    click(shownItem(root, "sidebarRow-tabs"));
    EXPECT_EQ(root->property("page"), "tabs");
}

}  // namespace
