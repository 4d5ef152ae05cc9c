/*
 * Supplies the data a layout check runs over: scenes that bring the notch, one of its views or a
 * window into a given state, rows saying where each QML file shows and which of its texts may
 * shrink or elide, and the screens and backdrops to show them on. A scene is mostly closures:
 * `fill` prepares stores, preferences and notch state, `size` and `properties` are worked out from
 * that state, and `act` works on the shown root item. The fills write into the application's
 * shared stores, so their effects outlast the closure that made them. A backdrop adds to what a
 * scene filled, so it has to come after the fill.
 */
#include "support/LayoutTable.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSignalSpy>

#include "activities/ActivityCenter.h"
#include "activities/PrivacyMonitor.h"
#include "app/AboutWindow.h"
#include "assistant/QuickTranslation.h"
#include "calendar/CalendarService.h"
#include "calendar/CalendarSkin.h"
#include "calendar/ReminderCenter.h"
#include "companions/browser/BrowserBridge.h"
#include "companions/browser/FacebookReactions.h"
#include "companions/browser/VideoPanelModel.h"
#include "companions/common/ExportKind.h"
#include "companions/designers/PixelmatorBridge.h"
#include "companions/editors/ExportWatcher.h"
#include "companions/editors/SafeZoneOverlay.h"
#include "companions/musicians/LogicBridge.h"
#include "companions/musicians/TempoPanelModel.h"
#include "companions/musicians/WorkstationControls.h"
#include "companions/writers/WritersBridge.h"
#include "core/Settings.h"
#include "drives/DriveMonitor.h"
#include "fakes/FakeFileProgress.h"
#include "fakes/FakePlatform.h"
#include "media/RadioService.h"
#include "mirror/PrompterViewModel.h"
#include "notch/NotchLayout.h"
#include "notch/NotchSizes.h"
#include "platform/Paths.h"
#include "platform/Screens.h"
#include "platform/UserDefaults.h"
#include "send/DownloadMonitor.h"
#include "send/SendStore.h"
#include "send/TrayStore.h"
#include "settings/CustomReminderWindow.h"
#include "settings/SettingsWindow.h"
#include "settings/WhatsNew.h"
#include "support/DriveVolumes.h"
#include "support/LayoutContent.h"
#include "support/NowPlayingFixtures.h"
#include "support/PopupTexts.h"
#include "views/ExpandedViewModel.h"
#include "widgets/ClipboardService.h"
#include "widgets/GaugeStyle.h"
#include "widgets/NotesWidgetModel.h"
#include "widgets/QuickControls.h"
#include "widgets/TodoStore.h"

namespace layout {

namespace {

using Tab = NotchTab::Tab;
using L = Leeway;

// Puts one playing track into the players, with the long artist's text used for the album as well.
// The position, 12 of 431, is under 3 % of the way through. The closed music scenes, the nook and
// tools tabs and the track backdrop share it, so a change here changes each of them.
void playTrack(FakePlatform& platform) {
    startOfflineNowPlaying();
    NowPlayingItem item = playerItem(content::trackTitle, content::trackArtist, true);
    item.album = content::trackArtist;
    item.duration = 431;
    item.position = 12;
    showPlayers(platform, {item});
}

// A file of the long name on the shelf.
void shelveFile(FakePlatform& platform) {
    // The file is really written, one byte long, so the path the tray receives exists on disk. It
    // lies under the platform's root and not in a folder of the user's.
    const QString path = platform.root.filePath(content::fileName);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
    // Closed before the tray is told of it, so the byte has left QFile's buffer by then.
    file.close();
    // The tray is the shared one: the file stays on its shelf after the scene's fill has returned.
    TrayStore::shared().add({QUrl::fromLocalFile(path)});
}

// Three folders to send to, one of them sending at 9 %.
void sendFiles(FakePlatform& platform) {
    // Builds the destinations first and the job second, because the job is filed under the id of a
    // destination. The three names differ in length and carry Polish letters.
    QList<SendDestination> destinations;
    for (const char* name : {"Dokumenty projektu rocznego", "Zdjęcia z wakacji nad morzem",
                             "Udostępnione zespołowi"}) {
        SendDestination d;
        // The ids are fresh on every call, so code that needs one reads it back from the list, as
        // the job below and the scene with the copy-or-move question do.
        d.id = QUuid::createUuid();
        d.name = QString::fromUtf8(name);
        // The folder is named exactly as the destination and made before the store hears of it, so
        // each destination points at a real folder.
        d.path = platform.root.filePath(d.name);
        QDir().mkpath(d.path);
        destinations << d;
    }
    // Hands the store a whole new list. A caller that wants to keep what is there has to read the
    // list and append to it, as transfersUnderWay does.
    SendStore::shared().setDestinations(destinations);
    SendStore::Job job;
    // Done over total gives the share shown: 9 of 100 is 9 %. The total equals the size of the
    // job's only item, 100, and the file count of 1 matches that one item; keep the three in step.
    job.done = 9;
    job.total = 100;
    job.files = 1;
    job.name = destinations.first().name;
    job.items = {{content::fileName, 100}};
    // The start is the real time and not the fake clock's, so anything that compares the two sees
    // whatever gap lies between them.
    job.started = QDateTime::currentDateTime();
    // The map holds a job for the first destination only, so the other two show as idle beside the
    // busy one. The scene that asks about copying or moving relies on the second being idle.
    SendStore::shared().setJobs({{destinations.first().id, job}});
}

// A file moved to a folder named like a person's, beside the send
// destinations the scene has; and files that programs download into
// Downloads and copy to that person's folder.
void transfersUnderWay(FakePlatform& platform) {
    // Adds to the scene's state where sendFiles sets its own: both the destinations and the jobs
    // are read, extended and written back. It must therefore run after the scene's fill, since a
    // later sendFiles would hand the store a list without the person.
    SendStore& store = SendStore::shared();
    SendDestination person;
    person.id = QUuid::createUuid();
    person.name = QString::fromUtf8("dominika");
    person.path = platform.root.filePath(person.name);
    // The destinations of sendFiles leave this at its default; here it is set, so the job below
    // belongs to a destination that moves its files.
    person.move = true;
    QDir().mkpath(person.path);
    // Works on a copy of the present list. After sendFiles it holds three destinations and grows
    // to four; in a scene without destinations the person becomes the only one.
    QList<SendDestination> destinations = store.destinations();
    destinations << person;
    store.setDestinations(destinations);
    SendStore::Job job;
    // 40 of 100, so this transfer differs from the 9 of 100 that sendFiles leaves and the two can
    // be told apart on screen.
    job.done = 40;
    job.total = 100;
    job.files = 1;
    job.name = person.name;
    job.items = {{content::fileName, 100}};
    job.started = QDateTime::currentDateTime();
    // The same care as for the destinations: with the send scene underneath, the map ends with two
    // jobs, one at 9 % and one at 40 %. Writing a map of this job alone would end the scene's own
    // transfer.
    QMap<QUuid, SendStore::Job> jobs = store.jobs();
    jobs.insert(person.id, job);
    store.setJobs(jobs);

    // The monitor is started before the progress objects are published below, so it is already
    // running when they appear.
    DownloadMonitor::shared().start();
    const QString downloads = platform.root.filePath("Downloads");
    QDir().mkpath(downloads);
    // Two turns: a download into the downloads folder, then a copy into the person's folder. Both
    // carry the same file name, so only the folder and the kind of operation tell them apart.
    for (const auto& [folder, kind] : {std::pair{downloads, FileProgress::Kind::downloading},
                                       std::pair{person.path, FileProgress::Kind::copying}}) {
        // A new object each turn, held by a shared pointer, so whoever keeps it after the loop
        // keeps it alive and the two never share a fraction.
        auto progress = std::make_shared<FakeFileProgress>();
        progress->operation = kind;
        progress->url = QUrl::fromLocalFile(folder + "/" + content::fileName);
        progress->fraction = 0.3;
        // Both are published for the downloads directory, even the copy whose url lies in the
        // person's folder: the place a progress is published for and the place its file is written
        // to are separate things here.
        platform.fileProgress.publish(platform.paths.downloadsDir(), progress);
    }
    // Lets queued events be handled while the clock still stands at the time of publishing. Moving
    // the clock first could make a transfer begin at the later time, with no time run yet.
    QCoreApplication::processEvents();
    // Moves the fake clock just past the shortest run the monitor asks for, so no real waiting is
    // needed. The extra 0.1 keeps the run clear of the limit itself, where a strict and a loose
    // comparison would differ.
    platform.clock.advance(DownloadMonitor::kMinimumRun + 0.1);
}

// The volume is attached before the monitor starts, so it belongs to the drives found at the start
// and not to those that arrive later. Its long name tests the room for a drive's title.
void mountDrive(FakePlatform& platform) {
    VolumeFacts facts = stickVolume(QString::fromUtf8("Archiwum zdjęć rodzinnych 2025"), "sdb");
    platform.volumes.attach(facts);
    DriveMonitor::shared().start();
}

// Adds six favourites with the fixed ids 0 to 5 by means of a toggle. A toggle undoes itself when
// repeated, so the stations must not be favourites yet: setUp asks first whether there are any
// before it calls this.
void favouriteStations() {
    // One object serves all six turns; the id, name and url change with `i`, and the other fields
    // are set to the same values again.
    RadioStation s;
    for (int i = 0; i < 6; ++i) {
        s.id = QString::number(i);
        s.name = QString::fromUtf8("Polskie Radio Program Drugi — muzyka klasyczna %1").arg(i);
        // Points at the loopback host, so playing a station asks nothing of the network outside.
        // The id at the end keeps the six urls distinct.
        s.url = "http://127.0.0.1:1/" + s.id;
        s.countryCode = "pl";
        s.tags = "klasyczna, jazz";
        s.bitrate = 128;
        RadioService::shared().toggleFavorite(s);
    }
    // Turns the tab to the favourites, which are known here, so what it lists does not depend on
    // another source's answer.
    RadioService::shared().selectSource(RadioService::Source::favorites);
}

using Fill = std::function<void(FakePlatform&, NotchState&)>;

// The base of every scene below. It sets only the name, the place and the fill; the callers add a
// file, a size, properties, an `act` or an `open` where they need one. The fill may be empty, as
// for the idle notch and the windows, and calling an empty std::function throws, so it has to be
// tested before it is called.
Scene notch(const QString& name, Place place, Fill fill) {
    Scene scene;
    scene.name = name;
    scene.place = place;
    scene.fill = std::move(fill);
    return scene;
}

// A calendar with access and two events of long titles today.
void planDay(FakePlatform& platform) {
    // The calendar and the permission come first, then the events, and the service starts last, so
    // it finds a complete store. The id "home" links the events to this calendar; change it in
    // both places.
    platform.calendarStore.addCalendar("home", "Dom");
    platform.calendarStore.setAuthorization(CalendarStore::Authorization::FullAccess);
    // Time comes from the fake clock, so the events move with a scene that sets it.
    const QDateTime now = platform.clock.now();
    for (const char* title : {"Spotkanie zespołu projektowego w sprawie budżetu na przyszły rok",
                              "Odebrać dzieci ze szkoły i zawieźć je na trening pływania"}) {
        StoreEvent e;
        e.title = QString::fromUtf8(title);
        // Each event starts in one hour and ends in two: with the clock at noon, 13:00 to 14:00.
        // Both fall at the same time, so the agenda has two equal hours with different titles.
        // They are today's as long as the clock stands before 23:00.
        e.start = now.addSecs(3600);
        e.end = now.addSecs(7200);
        e.calendarId = "home";
        platform.calendarStore.add(e);
    }
    CalendarService::shared().start();
    // Handles what the service queued while starting, so the events have a chance to arrive before
    // a view is laid out.
    QCoreApplication::processEvents();
}

// Three applications on the apps widget, of long names.
void pinApps(FakePlatform& platform) {
    // Writes three desktop entries and stores their paths as the widget's preference. It must run
    // before the widget reads that preference, which is why it belongs in a fill.
    QStringList paths;
    for (const char* name : {"org.kde.kdenlive", "org.gimp.GIMP", "org.libreoffice.LibreOffice"}) {
        const QString path = platform.root.filePath(QString(name) + ".desktop");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The entry's name is its id, so the first one is labelled org.kde.kdenlive. The file is
        // closed by QFile's destructor at the end of each turn, which also writes out what is
        // buffered, so all three are complete before the paths are stored.
        file.write(QByteArray("[Desktop Entry]\nType=Application\nName=") + name + "\n");
        paths << path;
    }
    platform.defaults.setValue("quickapps.paths", paths);
}

// A browser in front with six tabs of long titles.
void browse(FakePlatform& platform) {
    // Prepares the fake browser completely, then brings it to the front, and only then starts the
    // bridge, so the bridge's first questions already have their answers.
    QList<BrowserAutomation::Tab> tabs;
    // Two countings run side by side: the second field begins at 1, the last, a string, at 0. The
    // first tab thus has 1 and "0", and its url carries the 0 as well.
    for (int i = 0; i < content::browserTabs.size(); ++i)
        tabs.append({1, i + 1, content::browserTabs[i],
                     QString("https://strona%1.example.pl/artykul").arg(i), QString::number(i)});
    platform.browser.tabList = tabs;
    // The front page is the first tab's, address and title alike, so the page panel and the list
    // of tabs agree. This needs at least one title in the content's list, since `first` on an
    // empty list is not allowed.
    platform.browser.page = BrowserBridge::Page{tabs.first().url, tabs.first().title};
    platform.workspace.activate({"Chromium", "chromium", 50, "Chromium", "chromium"});
    BrowserBridge::shared().start();
    // Waits for the scripts that the start set going, so the scene is not laid out before their
    // answers.
    BrowserBridge::shared().waitForScripts();
}

// The same browser, its front page on `url`; the video site's picture is
// asked of a closed local port.
void browseSite(FakePlatform& platform, const QString& url) {
    // Starts from the plain browser and then changes its front page. The list of tabs stays as
    // browse left it, so the first tab keeps its example address while the page has `url`.
    browse(platform);
    // Set before the page changes, so a video page never asks the real server for its picture. The
    // setting is static and remains for the scenes that follow.
    VideoPanelModel::setThumbnailServer("http://127.0.0.1:9");
    const BrowserBridge::Page page{url, content::browserTabs.first()};
    // The page is given twice: to the browser, which answers the bridge's scripts, and to the
    // bridge itself. With the second alone, a later script could bring back the page that browse
    // set.
    platform.browser.page = page;
    BrowserBridge::shared().setPage(page);
    BrowserBridge::shared().waitForScripts();
}

// An export of the long name, with that extension, that has just finished.
void exportJustNow(FakePlatform& platform, const QString& extension) {
    // Swaps the last extension only, since completeBaseName keeps earlier dots: from
    // "film.final.mov" and ".wav" comes "/tmp/film.final.wav". No file is written there; the
    // export exists only as this record.
    const QString path = "/tmp/" + QFileInfo(content::fileName).completeBaseName() + extension;
    ExportWatcher::Export item;
    // The path is the id too, so two exports with different extensions count as two, as the
    // exports panel's scenes need.
    item.id = path;
    item.url = QUrl::fromLocalFile(path);
    item.size = 48'000'000;
    // Finished at the fake clock's present, so its age is zero for whatever measures it by that
    // clock.
    item.finished = platform.clock.now();
    // A picture brings its size and thumbnail, without which no card shows it.
    if (exportKindOf(path) == ExportKind::Image) {
        // The thumbnail below has the same shape, 3000 by 2000 and 300 by 200 both being 3:2, so a
        // card that fits one fits the other.
        item.pixels = QSize(3000, 2000);
        QImage thumbnail(300, 200, QImage::Format_RGB32);
        // A QImage made from a size has undefined pixels until it is filled, so without this the
        // picture could differ from run to run.
        thumbnail.fill(Qt::darkCyan);
        item.thumbnail = thumbnail;
    }
    ExportWatcher::shared().remember(item);
}

// A workstation whose tempo is read and set: the tempo's buttons show.
class SessionTempo : public WorkstationControls {
public:
    // Answers on the spot that no tempo is known, with `done` called before this returns. No
    // application has to run for the button to work, and nothing is left waiting.
    void readTempo(QObject*, TempoReply done) override { done(std::nullopt); }
    void incrementTempo() override {}
    void decrementTempo() override {}
    // Drops the number and reports completion at once, so the number in the panel stays the one
    // from the preferences. `done` is called untested and must not be empty.
    void writeTempo(double, QObject*, std::function<void()> done) override { done(); }
    std::optional<QVariant> keySignature() override { return std::nullopt; }
};

// An office application in front with a document of that kind, its words
// counted and some of them selected.
void openDocument(WritersBridge::Mode mode) {
    // Bypasses the office application: the kind of document and the counts go straight to the
    // shared bridge. The kind decides which of the writers' tools have a chip, so a scene that
    // presses one must pass the kind that offers it.
    WritersBridge& bridge = WritersBridge::shared();
    bridge.setMode(mode);
    // Six digits for the document and four for the selection, so the counters are laid out at wide
    // numbers and not at the few digits of an empty page.
    bridge.applyCounts(WordCounts{123'456, 7'890});
}

// Wraps the fill so that the tab is chosen before it runs; a fill can then change the state on top
// of the tab, as the scene of the dragged files does. The closure keeps copies of `tab` and
// `fill`, because it runs long after this call has returned.
Scene openTab(const QString& name, Tab tab, Fill fill = {}) {
    return notch(name, Place::Open, [tab, fill](FakePlatform& platform, NotchState& state) {
        state.setTab(tab);
        if (fill) fill(platform, state);
    });
}

// Unlike openTab, passes the fill on unwrapped: given an empty one, the scene's own fill is empty.
Scene closed(const QString& name, Fill fill) {
    return notch(name, Place::Closed, std::move(fill));
}

// The first shown item of this name under `item`, or `item` itself.
QQuickItem* shownNamed(QQuickItem* item, const char* name) {
    // Searches depth first and tests an item before its children, so an outer item wins over an
    // inner one of the same name. QQuickItem::isVisible also takes the parents into account, so
    // nothing inside a hidden branch matches. Yields null when no shown item has the name.
    if (item->objectName() == name && item->isVisible()) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = shownNamed(child, name)) return found;
    return nullptr;
}

// Clicks the shown button of this name, as the user would.
bool press(QQuickItem* item, const char* name) {
    // Emits the button's `clicked` by name and sends no mouse event, so neither the button's
    // position nor an item above it matters. The result is false when no such button shows or the
    // item has no `clicked`.
    QQuickItem* button = shownNamed(item, name);
    return button && QMetaObject::invokeMethod(button, "clicked");
}

// Brings the end of the shown list of this name into view.
bool scrollToEnd(QQuickItem* item, const char* name) {
    // The named item must be a view that has positionViewAtEnd, such as a ListView; on another
    // item the call fails and the result is false.
    QQuickItem* list = shownNamed(item, name);
    return list && QMetaObject::invokeMethod(list, "positionViewAtEnd");
}

// The activity scenes all go through here, so they share the same second argument and differ only
// in what they show.
void showActivity(const Activity& activity) {
    ActivityCenter::shared().show(activity, 60);
}

// Puts the keyboard's highlight on the first item of every open menu, as
// the user who moves down the menu sees it.
void highlightFirstItem(QQuickItem* root) {
    // Lets a menu that was just asked to open finish doing so: only menus that already report
    // `opened` are touched below.
    QCoreApplication::processEvents();
    // Searches every object of the window and not the items under `root`, since an open menu is a
    // popup and is drawn in the window's overlay. The class is matched by its name because
    // QQuickMenu belongs to Qt's private headers. `root` must already be in a window.
    for (QObject* menu : root->window()->findChildren<QObject*>())
        if (menu->inherits("QQuickMenu") && menu->property("opened").toBool())
            menu->setProperty("currentIndex", 0);
}

// Opens the help of the first shown item of this name, as resting the
// pointer on it does, and keeps it open.
void showHelp(QQuickItem* root, const QString& name) {
    // Walks the items breadth first: the list is also the queue, with children appended at its
    // end, so the item nearest the root wins. It ends in one of three ways: the help shows, the
    // item has no help, or no shown item has the name. The last two fail the test.
    QList<QQuickItem*> items{root};
    // Goes by index because the list grows inside the loop; an iterator could be left dangling
    // when it reallocates.
    for (qsizetype i = 0; i < items.size(); ++i) {
        QQuickItem* item = items[i];
        if (item->objectName() == name && item->isVisible()) {
            // Looks at the QObject children and not the child items. The loader of a help is known
            // by two marks together: its class and a property `shown`, which an ordinary Loader
            // lacks. An undeclared property reads as an invalid QVariant.
            for (QObject* child : item->children()) {
                if (!child->inherits("QQuickLoader") || !child->property("shown").isValid())
                    continue;
                // Activating the loader makes it create its item, which the next line fetches at
                // once. If there is no item yet, nothing is made visible here and the wait below
                // decides the outcome.
                child->setProperty("active", true);
                if (auto* tip = child->property("item").value<QObject*>())
                    tip->setProperty("visible", true);
                // Waits for the text to appear in a popup of the window, for up to 3 seconds, and
                // ends sooner if it does. A timeout is recorded as a failure, and the scene still
                // goes on.
                if (!QTest::qWaitFor([&] { return !shownPopupTexts(item->window()).isEmpty(); },
                                     3000))
                    ADD_FAILURE() << "no help shows over " << name.toStdString();
                return;
            }
            // Reached when the item shows but no child of it is such a loader. The search stops
            // here and does not try a further item of the same name.
            ADD_FAILURE() << name.toStdString() << " has no help";
            return;
        }
        // Reached for items that do not match, hidden ones included; their children are still
        // looked at, after everything already queued.
        items << item->childItems();
    }
    ADD_FAILURE() << "no " << name.toStdString() << " shows";
}

// A window needs no notch state, so the fill is empty and `open` does the work: it shows the
// window and returns its view. Each `open` below gets the view from the window's own class, which
// therefore still holds it.
Scene window(const QString& name, std::function<QQuickView*()> open) {
    Scene scene = notch(name, Place::Window, {});
    scene.open = std::move(open);
    return scene;
}

// What the open notch gives a part of its content, as the expanded view
// lays it out for the state.
using Room = QSizeF (ExpandedViewModel::*)() const;
// Asks a temporary view model for one of its sizes, chosen by the member pointer. The state must
// already have its tab and form, as the model lays out for them. QSizeF::toSize rounds to the
// nearest whole number, so 416.6 by 112.3 becomes 417 by 112.
QSize roomOf(NotchState& state, Room room) {
    ExpandedViewModel expanded;
    expanded.setNotchState(&state);
    return (expanded.*room)().toSize();
}

// A view of the open notch alone, for the notch's state, at `size`.
Scene alone(const QString& name, const QString& file, QSize size, Fill fill) {
    // For a part whose size is known in advance: the closure ignores the state and returns `size`.
    Scene scene = notch(name, Place::Open, std::move(fill));
    scene.file = file;
    scene.size = [size](NotchState&) { return size; };
    // Gives the view the notch's state as a plain pointer, so the state has to outlive the view.
    // This is only the default: scenes whose view is given other values replace the closure, and
    // some clear it.
    scene.properties = [](NotchState& state) {
        return QVariantMap{{"notchState", QVariant::fromValue(&state)}};
    };
    return scene;
}

// A view of the open notch alone, on `tab`, in the room the open notch
// gives that part of its content.
Scene alone(const QString& name, const QString& file, Tab tab, Room room, Fill fill) {
    // Builds on the other overload with an empty size and replaces that size below. The tab is
    // chosen before the fill, as in openTab.
    Scene scene = alone(name, file, {}, [tab, fill](FakePlatform& platform, NotchState& state) {
        state.setTab(tab);
        if (fill) fill(platform, state);
    });
    // The size is worked out when it is asked for and not here, since it depends on the screen and
    // on what the fill did to the state. It must therefore be asked for after the fill; before it,
    // the tab or the mini form would not be set yet.
    scene.size = [room](NotchState& state) { return roomOf(state, room); };
    return scene;
}

// Tells which tab a companion's file belongs to; the two mini bars lead to the tab they are a part
// of. An unknown file raises no error: QHash::value then returns a default-made Tab, the one with
// the number 0. Add a file here before passing it to companion or compact.
Tab companionTab(const QString& file) {
    static const QHash<QString, Tab> tabs{
        {"EditorsView.qml", Tab::Editors},     {"DesignersView.qml", Tab::Designers},
        {"MusiciansView.qml", Tab::Musicians}, {"WritersView.qml", Tab::Writers},
        {"BrowserView.qml", Tab::Browser},     {"WritersMiniBar.qml", Tab::Writers},
        {"BrowserMiniBar.qml", Tab::Browser}};
    return tabs.value(file);
}

// A companion's tab content, showing `tool`, in the open notch's body: the
// same on every screen. `more` sets up what it shows after its tab is chosen.
Scene companion(const QString& file, const char* key, const QString& tool, Fill more = {}) {
    // The scene is named after the file and the tool, as in "EditorsView.qml loudness". Callers
    // that use the same pair twice give the later scene a name of its own, so that a failure tells
    // which one it was.
    Scene scene = alone(
        file + " " + tool, file, companionTab(file), &ExpandedViewModel::tabContentSize,
        [key = QString::fromLatin1(key), tool, more](FakePlatform& platform, NotchState& state) {
            // The tool is stored before `more` runs and before a view is made, so the view finds
            // it when it reads the preference. `key` was copied into a QString, so the closure
            // does not lean on the caller's pointer.
            platform.defaults.setValue(key, tool);
            if (more) more(platform, state);
        });
    // The size comes from the open notch's body, which is the same on each screen, so one screen
    // is enough.
    scene.plainOnly = true;
    return scene;
}

// A companion's tab in its compact form, as a screen without a cut-out
// folds it: the open notch's body of the pinned tab.
Scene compact(const QString& name, const QString& file, Fill fill) {
    Scene scene = alone(name, file, companionTab(file), &ExpandedViewModel::tabContentSize,
                        [fill](FakePlatform& platform, NotchState& state) {
                            // The one switch serves all companions, not just the editors: the tab
                            // decides which of them is folded. It is set before `fill` and before
                            // the size is asked for, so the room is that of the compact form.
                            state.setEditorsMini(true);
                            if (fill) fill(platform, state);
                        });
    // With a cut-out the mini form is the ear bar beside the island, which has scenes of its own
    // below.
    scene.plainOnly = true;
    return scene;
}

}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid and
// each caller sees the same list. Building it runs no fill, no `act` and no `open`; it only stores
// them. Closures made in loops capture the loop's variable by value, since the variable is gone by
// the time they run.
const QList<Scene>& scenes() {
    static const QList<Scene> all = [] {
        QList<Scene> list{
            openTab("the nook tab", Tab::Nook, [](FakePlatform& p, NotchState&) { playTrack(p); }),
            openTab("the nook tab being edited", Tab::Nook,
                    [](FakePlatform&, NotchState& s) { s.setEditingNook(true); }),
            openTab("the quick tab", Tab::Quick),
            openTab("the calendar tab", Tab::Calendar,
                    [](FakePlatform& p, NotchState&) { planDay(p); }),
            openTab("the assistant tab", Tab::Ai),
            openTab("the tray tab", Tab::Tray, [](FakePlatform& p, NotchState&) { shelveFile(p); }),
            openTab("the send tab", Tab::Send, [](FakePlatform& p, NotchState&) { sendFiles(p); }),
            openTab("the clipboard tab", Tab::Clipboard,
                    [](FakePlatform&, NotchState&) {
                        // The three clips are taken now, one minute ago and ten minutes ago,
                        // newest first, by the real time. They differ in length too, from a file
                        // name to a whole summary.
                        const QDateTime now = QDateTime::currentDateTime();
                        ClipboardService::shared().setItems(
                            {ClipItem::fromText(content::translation, now),
                             ClipItem::fromText(content::fileName, now.addSecs(-60)),
                             ClipItem::fromText(content::summary(), now.addSecs(-600))});
                    }),
            openTab("the clipboard tab with its index unwritten", Tab::Clipboard,
                    [](FakePlatform&, NotchState&) {
                        // A folder cannot be opened for writing as a file, so saving the index
                        // fails for real and the view has its problem to show. The folder must be
                        // there before the save below.
                        QDir().mkpath(ClipboardService::indexPath());  // a folder in its place
                        ClipboardService& clipboard = ClipboardService::shared();
                        clipboard.setItems({ClipItem::fromText(content::translation,
                                                               QDateTime::currentDateTime())});
                        // Saving and then flushing makes the write be tried within the fill, so
                        // its failure is known before the view is laid out.
                        clipboard.save();
                        clipboard.flush();
                    }),
            openTab("the tools tab", Tab::Tools,
                    [](FakePlatform& p, NotchState&) {
                        // Three widgets of the tab get their content here: the player, the list of
                        // tasks and the pinned applications.
                        playTrack(p);
                        for (const QString& task : {content::translation, content::fileName})
                            TodoStore::shared().add(task);
                        pinApps(p);
                    }),
            openTab("the tools tab with a note too long to edit there", Tab::Tools,
                    [](FakePlatform& p, NotchState&) {
                        // The division rounds down, so the extra repeat is what takes the text
                        // over the limit. With a limit of 1000 and a text of 300, 1000 / 300 + 1
                        // is 4 repeats, 1200 characters; 3 repeats would be 900 and still
                        // editable. An exact multiple works too: a text of 250 gives 5 repeats,
                        // 1250 characters.
                        p.defaults.setValue("notes.text", content::translation.repeated(
                                                              NotesWidgetModel::kMaxEditableLength /
                                                                  content::translation.size() +
                                                              1));
                    }),
            [] {
                // A paste longer than the note may be, refused by the note.
                Scene scene = openTab("the tools tab with a paste the note refused", Tab::Tools);
                // The text goes in through the editor once it shows, and not through the
                // preference as in the scene before, since the refusal happens while editing.
                scene.act = [](QQuickItem* root) {
                    // The same walk as in showHelp, but by name alone: an editor that is hidden
                    // would be taken too.
                    QList<QQuickItem*> items{root};
                    for (qsizetype i = 0; i < items.size(); ++i) {
                        if (items[i]->objectName() == "noteEditor") {
                            // Calls the editor's own `insert` at position 0. The text is one
                            // character over the limit, the shortest that is too long on its own,
                            // whatever the note held before.
                            QMetaObject::invokeMethod(
                                items[i], "insert", Q_ARG(int, 0),
                                Q_ARG(QString,
                                      QString(NotesWidgetModel::kMaxEditableLength + 1, 'x')));
                            return;
                        }
                        items << items[i]->childItems();
                    }
                    // Without an editor nothing was pasted, and the scene would pass while showing
                    // an ordinary tab, so this fails it.
                    ADD_FAILURE() << "no note's editor shows";
                };
                return scene;
            }(),
            openTab("the nook tab with tasks", Tab::Nook,
                    [](FakePlatform&, NotchState&) {
                        for (const QString& task :
                             {content::translation, content::fileName, content::trackTitle})
                            TodoStore::shared().add(task);
                    }),
            [] {
                Scene scene =
                    openTab("the nook tab with a long list of tasks scrolled to its end", Tab::Nook,
                            [](FakePlatform&, NotchState&) {
                                // The 200 tasks take their texts in turn from the four above, so
                                // one-line and much longer titles alternate down the list.
                                TodoStore& store = TodoStore::shared();
                                const QStringList tasks{content::translation, content::fileName,
                                                        content::trackTitle, content::summary()};
                                for (int i = 0; i < 200; ++i) store.add(tasks[i % tasks.size()]);
                                // Ticks off every third task, the indices 0, 3 and so on to 198,
                                // which makes 67 calls. The items are read anew each turn, because
                                // a toggle may have changed the list.
                                for (int i = 0; i < 200; i += 3) store.toggle(store.items()[i]);
                            });
                // Only at the end of the list can the last rows be seen against the lower edge of
                // the widget.
                scene.act = [](QQuickItem* root) { scrollToEnd(root, "todoList"); };
                return scene;
            }(),
            openTab("the drives tab", Tab::Drives,
                    [](FakePlatform& p, NotchState&) { mountDrive(p); }),
            openTab("the radio tab", Tab::Radio,
                    [](FakePlatform&, NotchState&) { favouriteStations(); }),
            openTab("the mirror tab", Tab::Mirror),
            openTab("the prompter tab", Tab::Prompter),
            openTab("files dragged over the notch", Tab::Nook,
                    [](FakePlatform& p, NotchState& s) {
                        // The destinations are set first, so the chooser has targets to offer when
                        // the drag begins.
                        sendFiles(p);
                        // This flag is the whole drag: no drag event is sent, so no pointer
                        // position plays a part.
                        s.setFileDrag(true);
                    }),
            closed("a plain activity",
                   [](FakePlatform&, NotchState&) {
                       showActivity(Activity("bolt.fill", QString::fromUtf8("Ładowanie baterii"),
                                             "100%", Qt::green));
                   }),
            // A title of the app's own beside the longest value it is given.
            closed("a copied text",
                   [](FakePlatform&, NotchState&) {
                       showActivity(
                           Activity("text.viewfinder", QString::fromUtf8("Tekst skopiowany"),
                                    QuickControls::shortened(content::translation), Qt::green));
                   }),
            closed("headphones",
                   [](FakePlatform&, NotchState&) {
                       // The activity's own title and value are those of a plain one; what sets it
                       // apart is the `headphones` filled below. The scenes of the device, the
                       // drive, the screenshot, the export and the listening mode each fill their
                       // own field in the same way.
                       Activity a("airpods.pro", "AirPods Pro", QString::fromUtf8("Połączono"),
                                  Qt::blue);
                       HeadphoneInfo info;
                       info.name = QString::fromUtf8("Słuchawki douszne Ani z etui ładującym");
                       info.model = HeadphoneModel::airpodsPro;
                       // Both buds have the same charge and the case half of it, so the card has
                       // readings for all three.
                       info.left = info.right = 80;
                       info.chargingCase = 40;
                       a.headphones = info;
                       showActivity(a);
                   }),
            closed(
                "a device",
                [](FakePlatform&, NotchState&) {
                    Activity a("keyboard", "Klawiatura", QString::fromUtf8("Połączono"), Qt::white);
                    DeviceInfo device;
                    device.name = QString::fromUtf8("Klawiatura mechaniczna bezprzewodowa MX Keys");
                    device.vendor = "Logitech";
                    device.category = DeviceInfo::Category::keyboard;
                    // The longest line of the card: it holds a charge and the kind of connection
                    // in one text.
                    device.detail = QString::fromUtf8("Bateria 80 %, połączono przez Bluetooth");
                    a.device = device;
                    showActivity(a);
                }),
            closed("a drive",
                   [](FakePlatform&, NotchState&) {
                       Activity a("externaldrive.fill",
                                  QString::fromUtf8("Archiwum zdjęć rodzinnych"),
                                  QString::fromUtf8("Podłączono"), Qt::white);
                       DriveInfo drive;
                       drive.volume = QString::fromUtf8("Archiwum zdjęć rodzinnych 2025");
                       drive.title = "SanDisk Extreme Portable SSD V2";
                       drive.nominal = "2 TB";
                       drive.connection = "USB 3.2 Gen 2";
                       // The total agrees with the nominal "2 TB". With 1.234 of the 2 trillion
                       // free, about 38 % is used, so a bar of the used space is neither empty nor
                       // full.
                       drive.total = 2'000'000'000'000;
                       drive.free = 1'234'000'000'000;
                       drive.path = "/media/ola/Archiwum";
                       a.drive = drive;
                       showActivity(a);
                   }),
            closed("a screenshot",
                   [](FakePlatform&, NotchState&) {
                       QImage image(800, 500, QImage::Format_RGB32);
                       image.fill(Qt::darkGreen);
                       Activity a("camera.viewfinder", content::fileName, "", Qt::white);
                       // The picture is handed over in memory together with the url, and no file
                       // is written at that path.
                       a.screenshot =
                           ScreenshotItem{QUrl::fromLocalFile("/tmp/" + content::fileName), image};
                       showActivity(a);
                   }),
            closed("an export",
                   [](FakePlatform&, NotchState&) {
                       Activity a("film", content::fileName, QString::fromUtf8("Eksport gotowy"),
                                  Qt::white);
                       ExportItem item;
                       // The path is both the id and the source of the url, so the two name the
                       // same file.
                       item.id = "/tmp/" + content::fileName;
                       item.url = QUrl::fromLocalFile(item.id);
                       item.size = 1'800'000'000;
                       // Read as seconds, these are 12:34 of film and 2:11 of work, so both texts
                       // have minutes and seconds.
                       item.duration = 754;
                       item.elapsed = 131;
                       item.finished = QDateTime::currentDateTime();
                       item.pixels = QSize(3840, 2160);
                       a.exportItem = item;
                       showActivity(a);
                   }),
            closed("a listening mode",
                   [](FakePlatform&, NotchState&) {
                       Activity a("airpods.pro", QString::fromUtf8("Redukcja hałasu"),
                                  QString::fromUtf8("Włączona"), Qt::white);
                       a.listening = HeadphoneModel::airpodsPro;
                       showActivity(a);
                   }),
            closed("music", [](FakePlatform& p, NotchState&) { playTrack(p); }),
            // Without the pet in the notch, the level bars dance instead.
            closed("music with the pet in the dock",
                   [](FakePlatform& p, NotchState&) {
                       // The preference is stored before the music starts, so the closed notch
                       // meets it from the first.
                       p.defaults.setValue("pet.inDock", true);
                       playTrack(p);
                   }),
            closed("a transfer", [](FakePlatform& p, NotchState&) { sendFiles(p); }),
            closed("a reminder",
                   [](FakePlatform& p, NotchState&) {
                       // The reminder goes straight to the centre as pending, so neither a
                       // calendar nor a wait for the right minute is needed.
                       EventReminder r;
                       r.id = "event|1|5";
                       r.title = QString::fromUtf8(
                           "Spotkanie zespołu projektowego w sprawie budżetu na przyszły rok");
                       // 300 seconds after the fake clock's present, so five minutes remain for as
                       // long as the clock is not moved.
                       r.start = p.clock.now().addSecs(300);
                       r.color = Qt::red;
                       ReminderCenter::shared().setPending({r});
                   }),
            closed("a translation",
                   [](FakePlatform&, NotchState&) {
                       // The result is set directly and no translation service is asked. The long
                       // text makes the card as tall as it has to grow.
                       QuickTranslation& t = QuickTranslation::shared();
                       t.setVisible(true);
                       t.setResult(content::translation);
                   }),
            closed("the radio",
                   [](FakePlatform&, NotchState&) {
                       // Must come before the next line, which plays the first favourite: `first`
                       // needs a list that is not empty.
                       favouriteStations();
                       RadioService::shared().play(RadioService::shared().favorites().first());
                   }),
            closed("a recording application",
                   [](FakePlatform& p, NotchState&) {
                       // Two applications at once, so the pill has to hold both names on its one
                       // line.
                       p.audioInput.setRecording(
                           {RecordingProcess{4321, {}, "org.example.Dyktafon"},
                            RecordingProcess{4322, {}, "org.example.KomunikatorZespolu"}});
                       // The spy is connected before the monitor starts; connected afterwards, it
                       // could be too late for a poll that ends quickly.
                       QSignalSpy polled(&PrivacyMonitor::shared(), &PrivacyMonitor::polled);
                       PrivacyMonitor::shared().start();
                       // Runs the event loop until a poll is reported, for 5 seconds at the most,
                       // so the recording applications are known before the notch is shown.
                       polled.wait(5000);
                   }),
            closed("a holiday",
                   [](FakePlatform& p, NotchState&) {
                       // Sets the fake clock to noon on Christmas Eve, so the holiday comes from
                       // the date itself. The backdrops take the other way and name their holiday
                       // in a preference.
                       p.clock.setNow(QDateTime(QDate(2026, 12, 24), QTime(12, 0)));
                   }),
            closed("the idle notch", {}),
        };
        // The kinds are listed by hand, so a new gauge style gets a scene only when it is added
        // here.
        for (GaugeStyle::Kind style :
             {GaugeStyle::Kind::Ring, GaugeStyle::Kind::Bar, GaugeStyle::Kind::Segments,
              GaugeStyle::Kind::Dial, GaugeStyle::Kind::Digital}) {
            Scene gauges =
                openTab("the nook tab with " + GaugeStyle::rawValue(style) + " gauges", Tab::Nook,
                        [style](FakePlatform& p, NotchState&) {
                            // Stored as the style's raw name, the same text that stands in the
                            // scene's name, so a failure tells the value to set.
                            p.defaults.setValue("gauge.style", GaugeStyle::rawValue(style));
                        });
            // The styles differ in the gauges and not in the shape of the notch, so one screen
            // does for each.
            gauges.plainOnly = true;
            list << gauges;
        }
        // A long script read halfway down: its lines pass both ends of the area.
        Scene reading =
            openTab("the prompter tab reading", Tab::Prompter, [](FakePlatform& p, NotchState&) {
                // The script is stored before the tab's view model exists to read it.
                p.defaults.setValue("prompter.text", content::summary());
            });
        reading.act = [](QQuickItem* root) {
            // Finds the view model among the objects under the root, as the view owns it. Without
            // one the scene is left as it opened.
            auto* prompter = root->findChild<PrompterViewModel*>();
            if (!prompter) return;
            prompter->togglePlay();
            // Advances the reading by hand, 240 steps, after play was switched on. The position
            // reached thus comes from the number of steps and not from how long the test has been
            // running.
            for (int i = 0; i < 240; ++i) prompter->tick();
        };
        list << reading;
        // A destination's menu, opened from its tile on the send board.
        Scene menuOpen = openTab("a destination's menu on the send tab", Tab::Send,
                                 [](FakePlatform& p, NotchState&) { sendFiles(p); });
        menuOpen.act = [](QQuickItem* root) {
            // The menu has to be opened first: the highlight goes only to menus that are open.
            press(root, "menuButton");
            highlightFirstItem(root);
        };
        list << menuOpen;
        // The help of a tab, shown over the open notch.
        Scene help = openTab("a tab's help", Tab::Nook);
        help.act = [](QQuickItem* root) {
            // The tab buttons are named "tab-" and the number of their tab, so the name is built
            // from the enum and follows it if the order changes. The settings' button is asked for
            // while the nook is the open tab.
            showHelp(root, "tab-" + QString::number(int(Tab::Settings)));
        };
        list << help;
        // Files dropped on a destination that asks whether to copy or move them.
        list << openTab("a destination asking to copy or move", Tab::Send,
                        [](FakePlatform& p, NotchState&) {
                            sendFiles(p);
                            SendStore& store = SendStore::shared();
                            // The offer names the second destination, so sendFiles must have run
                            // before it: `at(1)` needs two at least. That one is idle, while the
                            // first is busy with a job. The file is only named and not written.
                            store.offer({QUrl::fromLocalFile(p.root.filePath(content::fileName))},
                                        store.destinations().at(1).id);
                        });
        Scene newEvent = openTab("a new event on the calendar tab", Tab::Calendar,
                                 [](FakePlatform& p, NotchState&) { planDay(p); });
        // The form is opened by its button, as it is not part of the notch's state that a fill
        // could set.
        newEvent.act = [](QQuickItem* root) { press(root, "addButton"); };
        list << newEvent;
        // Under the narrowest ear bar, of a companion pinned beside the island.
        Scene radioStrip =
            alone("the radio strip", "RadioStripRow.qml", Tab::Designers,
                  &ExpandedViewModel::radioStripSize, [](FakePlatform&, NotchState& s) {
                      // The mini form comes first, as the room for the strip depends on it; the
                      // size is asked for after this fill.
                      s.setEditorsMini(true);
                      favouriteStations();
                      // A station has to be playing for the strip to have a name to show; its long
                      // name then has to fit the narrow width.
                      RadioService::shared().play(RadioService::shared().favorites().first());
                  });
        // Replaces the default properties, so the strip is given `thin` and no notch state.
        radioStrip.properties = [](NotchState&) { return QVariantMap{{"thin", true}}; };
        radioStrip.islandOnly = true;
        list << radioStrip;
        // The today page's card in every skin.
        for (CalendarSkin::Kind skin : CalendarSkin::allCases()) {
            // The size is fixed, so the skins can be compared in the same 152 by 150. The list of
            // skins comes from allCases, so a new skin gets its scene without a change here.
            Scene card = alone("the " + CalendarSkin::rawValue(skin) + " skin's card",
                               "CalendarCard.qml", QSize(152, 150), {});
            card.plainOnly = true;
            // The date is a fixed one, 30 September 2026 at noon, so the texts of the card do not
            // change with the day the test runs.
            card.properties = [skin](NotchState&) {
                return QVariantMap{{"date", QDateTime(QDate(2026, 9, 30), QTime(12, 0))},
                                   {"skin", CalendarSkin::rawValue(skin)}};
            };
            list << card;
        }
        // One scene for each tool, since the tab shows one tool at a time. A tool added to the tab
        // needs its name added here; the same holds for the lists of the other companions below.
        for (const char* tool : {"loudness", "exports", "time", "timecode", "drives", "frame"})
            list << companion("EditorsView.qml", "editors.tool", tool);
        // Exports being written above the finished ones, one file and two, in
        // the room the editors' tab gives its tool: the tab's body less its
        // pad and the tool bar.
        for (int writing : {1, 2}) {
            Scene exports = alone(
                QString("the exports panel with %1 being written").arg(writing), "ExportsPanel.qml",
                QSize(417, 112), [writing](FakePlatform& p, NotchState&) {
                    // Two finished exports of the same base name and different extensions, so they
                    // have different ids and take two rows under the ones being written.
                    exportJustNow(p, ".mp4");
                    exportJustNow(p, ".mov");
                    QList<ExportWatcher::Growing> growing;
                    // The names begin with "1_" and "2_", so the files being written differ from
                    // one another as well as from the finished ones.
                    for (int i = 0; i < writing; ++i)
                        growing.append({QString::number(i + 1) + "_" + content::fileName + ".mp4",
                                        1'500'000'000, 250'000'000.9});
                    // Hands over the result of a scan directly, so no folder is searched and no
                    // file has to grow during the test.
                    ExportWatcher::shared().publishScan(growing, {});
                });
            // Clears the notch state that `alone` gives by default; the panel is made without any
            // properties.
            exports.properties = {};
            exports.plainOnly = true;
            list << exports;
        }
        for (const char* tool : {"colors", "sizes", "units", "time"})
            list << companion("DesignersView.qml", "designers.tool", tool);
        // A preset clicked while GIMP runs without its Script-Fu server: the
        // header says how to let Brimlet make images.
        Scene howTo = companion(
            "DesignersView.qml", "designers.tool", "sizes", [](FakePlatform& p, NotchState&) {
                // The application is launched and in front before the bridge starts, so the bridge
                // finds it running. The request for an image comes last, as it is the failure of
                // that request that brings up the message.
                const RunningApplication gimp{"GIMP", "gimp", 70, "Gimp", "gimp"};
                p.workspace.launch(gimp);
                p.workspace.activate(gimp);
                PixelmatorBridge::shared().start();
                PixelmatorBridge::shared().newDocument(1080, 1080, 72);
            });
        // A new name is needed because the loop above already has a "DesignersView.qml sizes".
        howTo.name = "DesignersView.qml sizes without GIMP's Script-Fu server";
        list << howTo;
        for (const char* tool : {"loudness", "tempo", "key", "tuner", "time"})
            list << companion("MusiciansView.qml", "musicians.tool", tool);
        // The slowest tempo, of the longest delay times, beside the buttons
        // that fetch and set the session's tempo of Ardour in front.
        Scene slowest = companion(
            "MusiciansView.qml", "musicians.tool", "tempo", [](FakePlatform& p, NotchState&) {
                // A beat lasts 60000 / tempo milliseconds, so the lower the tempo, the more digits
                // the delay times have: 500 at 120 beats a minute, 1000 at 60.
                p.defaults.setValue("musicians.bpm", TempoPanelModel::kLowest);
                const RunningApplication ardour{"Ardour", "ardour", 50, "Ardour", "ardour"};
                p.workspace.launch(ardour);
                p.workspace.activate(ardour);
                LogicBridge::shared().start();
                // Given after the start, so nothing the bridge sets up while starting can take
                // their place. The bridge then works with the immediate answers of SessionTempo
                // and not with a running workstation.
                LogicBridge::shared().setControls(std::make_shared<SessionTempo>());
            });
        // Tells this scene from the "MusiciansView.qml tempo" of the loop above.
        slowest.name = "MusiciansView.qml tempo at its slowest, linked to Ardour";
        list << slowest;
        for (const char* tool : {"page", "tabs", "read", "time"}) {
            Scene browsing = companion("BrowserView.qml", "browser.tool", tool,
                                       [](FakePlatform& p, NotchState&) { browse(p); });
            // The fill has waited once already, but a view can set further scripts going when it
            // appears, so the scene waits again before it is checked.
            browsing.act = [](QQuickItem*) { BrowserBridge::shared().waitForScripts(); };
            list << browsing;
        }
        // A browser that shows no pages to Brimlet, named as its desktop entry
        // names it, in the open notch: the page panel says how to let Brimlet
        // see them.
        Scene unseen = openTab("the browser tab with its pages unseen", Tab::Browser,
                               [](FakePlatform& p, NotchState&) {
                                   // Stored by hand because this scene shows the whole open notch
                                   // and so does not go through companion, which would do it.
                                   p.defaults.setValue("browser.tool", "page");
                                   // The status is set before the browser comes to the front and
                                   // the bridge starts, so the bridge never sees the browser as
                                   // available.
                                   p.browser.status = BrowserAutomation::Status::Unavailable;
                                   // The first name is longer than the plain "Chromium" of browse,
                                   // so the message that contains it has to fit the longer one.
                                   p.workspace.activate({"Chromium Web Browser", "chromium", 50,
                                                         "Chromium", "chromium"});
                                   BrowserBridge::shared().start();
                                   BrowserBridge::shared().waitForScripts();
                               });
        unseen.act = [](QQuickItem*) { BrowserBridge::shared().waitForScripts(); };
        list << unseen;
        // Each address leads the "site" tool to a different kind of page. The url is captured as a
        // QString of the closure's own.
        for (const char* site :
             {"https://www.youtube.com/watch?v=abc", "https://github.com/owner/repo",
              "https://www.facebook.com/", "https://www.instagram.com/some.user/"}) {
            Scene browsing = companion(
                "BrowserView.qml", "browser.tool", "site",
                [url = QString(site)](FakePlatform& p, NotchState&) { browseSite(p, url); });
            // The four scenes share the file and the tool, so the address is what tells them
            // apart.
            browsing.name = QString("BrowserView.qml on ") + site;
            browsing.act = [](QQuickItem*) { BrowserBridge::shared().waitForScripts(); };
            list << browsing;
        }
        using Mode = WritersBridge::Mode;
        // Writers' scenes all pass the same file and tool to companion; those below are therefore
        // renamed, and what they show is chosen by a press in their `act`.
        Scene writing = companion("WritersView.qml", "writers.tools", "",
                                  [](FakePlatform&, NotchState&) { openDocument(Mode::Docs); });
        list << writing;
        // The second page of keys of each kind of document.
        for (const auto& [kind, mode] : QList<QPair<const char*, Mode>>{
                 {"docs", Mode::Docs}, {"sheets", Mode::Sheets}, {"slides", Mode::Slides}}) {
            Scene page = companion("WritersView.qml", "writers.tools", "",
                                   [mode](FakePlatform&, NotchState&) { openDocument(mode); });
            page.name = QString("WritersView.qml, the second page of ") + kind;
            // The page of keys is changed by its button after the view shows, as the fill only
            // knows the kind of document.
            page.act = [](QQuickItem* root) { press(root, "wrpage-1-false"); };
            list << page;
        }
        // The writers' tools are chosen by their chips, among those of the
        // kind of document in front.
        const QList<QPair<const char*, Mode>> writersTools{
            {"session", Mode::Docs}, {"dictionary", Mode::Docs}, {"ai", Mode::Docs},
            {"stats", Mode::Sheets}, {"formulas", Mode::Sheets}, {"percent", Mode::Sheets},
            {"talk", Mode::Slides},  {"pdf", Mode::Pdf}};
        // Each tool is paired with a kind of document that offers its chip. With another kind in
        // front there would be no chip to press, and the scene would show the pad unchanged.
        for (const auto& [tool, mode] : writersTools) {
            Scene chosen = companion("WritersView.qml", "writers.tools", "",
                                     [mode](FakePlatform&, NotchState&) { openDocument(mode); });
            chosen.name = QString("WritersView.qml ") + tool;
            // The closure owns the built name, for instance "tool-stats", as a QByteArray.
            // Capturing only its characters would leave a pointer to a temporary that is gone when
            // the scene runs.
            chosen.act = [name = QByteArray("tool-") + tool](QQuickItem* root) {
                press(root, name.constData());
            };
            list << chosen;
        }
        // A companion pinned in its mini form: the ear bar beside the island,
        // else the narrow bar in the open notch.
        const QList<QPair<Tab, QString>> earBars{{Tab::Editors, "EditorsEarBar.qml"},
                                                 {Tab::Designers, "DesignersEarBar.qml"},
                                                 {Tab::Musicians, "MusiciansEarBar.qml"},
                                                 {Tab::Writers, "WritersEarBar.qml"},
                                                 {Tab::Browser, "BrowserEarBar.qml"}};
        // Every companion has an ear bar, so all five are here, each with the tab that gives it
        // its room.
        for (const auto& [tab, file] : earBars) {
            Scene ears =
                alone(file + " beside the island", file, tab, &ExpandedViewModel::earBarSize,
                      [](FakePlatform&, NotchState& s) { s.setEditorsMini(true); });
            // The width of the cut-out is read when the view is made, because it belongs to the
            // screen's geometry and is not known while the list is built.
            ears.properties = [](NotchState& state) {
                return QVariantMap{{"cutout", state.notchSize().width()}};
            };
            // An ear bar lies beside a cut-out, so there is nothing to show on a screen without
            // one.
            ears.islandOnly = true;
            list << ears;
        }
        // These three are shown folded through their whole view; the writers' and the browser's
        // bars have their own scenes below.
        for (const char* file : {"EditorsView.qml", "DesignersView.qml", "MusiciansView.qml"})
            list << compact(QString(file) + " in its mini form", file, {});
        // A fresh bounce and a fresh picture, in the full tab and in its mini form.
        for (const auto& [file, key, extension] :
             {std::tuple<QString, const char*, QString>{"MusiciansView.qml", "musicians.tool",
                                                        ".wav"},
              std::tuple<QString, const char*, QString>{"DesignersView.qml", "designers.tool",
                                                        ".png"}}) {
            // Uses the "time" tool, so the export's card is what differs from the plain scene of
            // that tool. The ".png" also gets pixels and a thumbnail from exportJustNow, the
            // ".wav" does not.
            Scene full = companion(file, key, "time", [extension](FakePlatform& p, NotchState&) {
                exportJustNow(p, extension);
            });
            // Without this the name would repeat that of the companion's "time" scene above.
            full.name = file + " with a fresh export";
            list << full;
            list << compact(
                file + " in its mini form with a fresh export", file,
                [extension](FakePlatform& p, NotchState&) { exportJustNow(p, extension); });
        }
        // The writers' and the browser's bars alone, as their tabs fold them
        // on a screen without a cut-out.
        for (Mode mode : {Mode::Docs, Mode::Slides}) {
            // Two kinds of document are enough to show the bar with words counted and with slides;
            // the kind's raw name goes into the scene's.
            Scene bar = compact(QString("WritersMiniBar.qml with ") + WritersBridge::rawName(mode),
                                "WritersMiniBar.qml",
                                [mode](FakePlatform&, NotchState&) { openDocument(mode); });
            // The bar is made without the notch state that compact gives by default through
            // `alone`.
            bar.properties = {};
            list << bar;
        }
        for (bool reactions : {false, true}) {
            Scene bar =
                compact(reactions ? "BrowserMiniBar.qml with reactions" : "BrowserMiniBar.qml",
                        "BrowserMiniBar.qml", [reactions](FakePlatform& p, NotchState&) {
                            // Ends the fill here for the plain bar, so the reactions are opened
                            // only on the social page set below.
                            if (!reactions) return browse(p);
                            browseSite(p, "https://www.facebook.com/");
                            // Opened after the page is set, so they belong to the page in front.
                            // The object is a shared one and keeps this until it is changed.
                            FacebookReactions::shared().setOpen(true);
                        });
            bar.properties = {};
            list << bar;
        }
        for (const char* page : {"general", "look", "activities", "tabs", "reminders", "about"})
            list << window(QString("the settings' ") + page + " page", [page] {
                // The window is shown first, because only then is there a root object whose page
                // can be set. `page` points at a string literal, which lives as long as the
                // program, so the closure may keep the pointer.
                SettingsWindow::show();
                SettingsWindow::window()->rootObject()->setProperty("page", page);
                return SettingsWindow::window();
            });
        Scene menu = window("the opening animations' menu", [] {
            SettingsWindow::show();
            SettingsWindow::window()->rootObject()->setProperty("page", "look");
            return SettingsWindow::window();
        });
        // The page with the button has to be chosen first, which `open` does; then the button
        // opens the menu and its first item is highlighted.
        menu.act = [](QQuickItem* root) {
            press(root, "animationMenuButton");
            highlightFirstItem(root);
        };
        list << menu;
        list << window("the safe zones being placed", [] {
            // Shows the zones and then turns on editing, so the window returned at the end already
            // has its handles for placing them.
            SafeZoneOverlay& zones = SafeZoneOverlay::shared();
            zones.setVisible(true);
            zones.setEditing(true);
            return zones.window();
        });
        list << window("the About window", [] {
            AboutWindow::show();
            return AboutWindow::window();
        });
        list << window("the release notes", [] {
            WhatsNew::show("0");
            return WhatsNew::window();
        });
        list << window("the reminder's lead", [] {
            CustomReminderWindow::openWindow();
            return CustomReminderWindow::window();
        });
        return list;
    }();
    return all;
}

// Says for each QML file where it shows and what its texts may do. A leeway names an item, or "*"
// for any text of the file, then the kind and the reason; for a text that shrinks, the last number
// is the smallest scale, so 0.7 allows a size of 20 to go down to 14. One item may have two
// entries of different kinds, as the calendar's saying does, which may shrink and also elide.
const QList<ViewRow>& viewRows() {
    // Kept for the life of the program and never changed, since rowOf and leewayOf hand out
    // pointers into it. Each file needs one row only: of two, the lookup would know the later one
    // alone. NotDrawn is for files that put nothing to check on the screen, such as effects and
    // animations.
    static const QList<ViewRow> rows{
        // The notch itself.
        {"NotchRootView.qml", Place::Closed},
        {"ExpandedView.qml", Place::Open},
        {"TabPill.qml", Place::Open},
        {"TabButton.qml", Place::Open},
        {"NotchButton.qml", Place::Open},
        {"HelpTip.qml", Place::Open},
        {"PanelToolTip.qml", Place::Open},
        {"PanelMenu.qml", Place::Open},
        {"PanelMenuItem.qml", Place::Open},
        {"PanelMenuSeparator.qml", Place::Open},
        {"HeaderPlayer.qml",
         Place::Open,
         {{"*", L::Elides, "the track's title and artist elide at one line"}}},
        {"ArtworkView.qml", Place::Open},
        {"MarqueeText.qml", Place::Open},
        {"HolidayLayer.qml", Place::Open},
        {"Placeholder.qml", Place::NotDrawn},
        {"NotchSplash.qml", Place::NotDrawn},
        {"SplashRipple.qml", Place::NotDrawn},
        {"OpenEffectLayer.qml", Place::NotDrawn},
        {"BlurEffect.qml", Place::NotDrawn},
        {"MaskEffect.qml", Place::NotDrawn},
        {"MultiplyEffect.qml", Place::NotDrawn},
        {"SpringCurveAnimation.qml", Place::NotDrawn},
        {"MagnetMaskModifier.qml", Place::NotDrawn},
        {"MirrorLampLight.qml", Place::NotDrawn},
        // What the closed notch shows.
        {"ActivityView.qml",
         Place::Closed,
         {{"value", L::Elides, "a value alone elides at half the row"}}},
        {"BatteryRing.qml", Place::Closed},
        {"DeviceCard.qml",
         Place::Closed,
         {{"*", L::Elides, "a device's name and detail elide at one line"}}},
        {"HeadphoneCard.qml", Place::Closed},
        {"ScreenshotCard.qml",
         Place::Closed,
         {{"*", L::Elides, "the file name elides in the middle at one line"}}},
        {"DriveCard.qml",
         Place::Closed,
         {{"*", L::Elides, "the drive's title elides at one line"}}},
        {"ExportCard.qml",
         Place::Closed,
         {{"*", L::Elides, "the export's file name elides in the middle at one line"}},
         true},
        {"PrivacyPill.qml",
         Place::Closed,
         {{"names", L::Elides, "the recording applications' names elide at one line"}}},
        {"CollapsedMusicView.qml", Place::Closed},
        {"EqualizerBars.qml", Place::Closed},
        {"CollapsedRadioView.qml",
         Place::Closed,
         {{"*", L::Elides, "the station's name elides at one line"}}},
        {"RadioWaves.qml", Place::Closed},
        {"CollapsedHolidayView.qml", Place::Closed},
        {"IdleTickerView.qml", Place::Closed},
        {"IdleBars.qml", Place::Closed},
        {"CollapsedPetView.qml", Place::Closed},
        {"ReminderCard.qml",
         Place::Closed,
         {{"*", L::Elides, "the reminder's title elides at one line"}}},
        {"TransferCard.qml", Place::Closed},
        {"TransferRowView.qml",
         Place::Closed,
         {{"fileName", L::Elides, "a transfer's file name elides in the middle at one line"},
          {"destination", L::Elides,
           "a destination's name longer than half the row's texts elides at its end"}}},
        {"TranslationCard.qml", Place::Closed},
        {"AudioExportCard.qml",
         Place::Open,
         {{"*", L::Elides, "the bounce's file name elides in the middle at one line"}},
         true},
        {"FreshImageExportCard.qml",
         Place::Open,
         {{"exportName", L::Elides, "the image's file name elides in the middle at one line"},
          {"exportReady", L::Shrinks, "short of room, the message shrinks to 0.7", 0.7}},
         true},
        // The widget boards.
        {"WidgetBoard.qml", Place::Open},
        {"AddColumn.qml", Place::Open},
        {"EditButton.qml", Place::Open},
        {"EditOverlay.qml",
         Place::Open,
         {{"editOverlay", L::Covers, "the edit mode dims the widgets it edits"}}},
        {"XmarkIcon.qml", Place::Open},
        {"MusicView.qml",
         Place::Open,
         {{"*", L::Elides, "the track's title and artist elide at one line"}}},
        {"StatsWidget.qml", Place::Open},
        {"GaugeCard.qml", Place::Open},
        {"StyledGauge.qml", Place::Open},
        {"LiquidGauge.qml", Place::Open},
        {"GaugeStylePicker.qml", Place::Window},
        {"WeatherWidget.qml",
         Place::Open,
         {{"*", L::Elides, "the place's name elides at one line"}},
         true},
        {"DriftingClouds.qml", Place::Open},
        {"PrecipitationView.qml", Place::Open},
        {"PanelWeather.qml", Place::Open, {}, true},
        {"TodoWidget.qml", Place::Open},
        {"CompactTodoRow.qml",
         Place::Open,
         {{"*", L::Elides, "a task's title elides at one line"}}},
        {"CalendarWidget.qml", Place::Open},
        {"CalendarCard.qml",
         Place::Open,
         {{"month", L::Shrinks, "the month shrinks down to half its size", 0.5},
          {"zodiacName", L::Shrinks, "the zodiac's name shrinks down to 0.6", 0.6},
          {"times", L::Shrinks, "the rise and set times shrink down to 0.7", 0.7},
          {"nameDay", L::Shrinks, "the name days shrink down to 0.7", 0.7},
          {"saying", L::Shrinks, "the saying shrinks down to 0.8", 0.8},
          {"saying", L::Elides, "the saying elides at two lines"}}},
        {"CalendarPaperSheet.qml", Place::Open},
        {"CalendarSkinPicker.qml", Place::Window},
        {"MonthGrid.qml", Place::Open},
        {"AgendaWidget.qml",
         Place::Open,
         {{"*", L::Elides, "an event's title elides at one line"}}},
        {"EventForm.qml", Place::Open},
        {"TodayPage.qml", Place::Open},
        {"FocusWidget.qml", Place::Open},
        {"NotesWidget.qml", Place::Open},
        {"AppsWidget.qml", Place::Open},
        {"AppIconButton.qml", Place::Open},
        {"ClipboardView.qml",
         Place::Open,
         {{"indexProblem", L::Elides, "the index's problem elides at two lines"}}},
        {"ClipCard.qml",
         Place::Open,
         {{"*", L::Elides, "a clip's text elides at its card's last line"}}},
        {"VolumeWidget.qml",
         Place::Open,
         {{"*", L::Elides, "the output device's name elides at one line"}}},
        {"QuickTogglesWidget.qml", Place::Open},
        {"NetworkWidget.qml",
         Place::Open,
         {{"*", L::Elides, "the network's name elides at one line"}}},
        {"BatteriesWidget.qml",
         Place::Open,
         {{"*", L::Elides, "a device's name elides at one line"}}},
        {"AssistantWidget.qml",
         Place::Open,
         {{"caption", L::Shrinks, "an action's caption shrinks to 0.8 before it elides", 0.8},
          {"caption", L::Elides, "an action's caption elides at one line"}}},
        {"TrayView.qml",
         Place::Open,
         {{"*", L::Elides, "a file's name elides in the middle at two lines"}}},
        {"SendView.qml", Place::Open},
        {"DestinationTile.qml",
         Place::Open,
         {{"*", L::Elides, "a destination's name and status elide at one line"}}},
        {"TileBackground.qml", Place::Open},
        {"MoveOrCopy.qml", Place::Open},
        {"DropChooser.qml",
         Place::Open,
         {{"*", L::Elides, "a destination's name elides at one line"}}},
        {"TargetSpring.qml", Place::NotDrawn},
        {"PetDockRow.qml", Place::Window},
        {"PetPicker.qml", Place::Window},
        // The other built-in tabs.
        {"DrivesView.qml", Place::Open},
        {"DriveTile.qml",
         Place::Open,
         {{"*", L::Elides, "the drive's title and path elide at one line"}}},
        {"DriveIconButton.qml", Place::Open},
        {"RadioView.qml",
         Place::Open,
         {{"*", L::Elides, "the station's name and status elide at one line"}}},
        {"RadioStripRow.qml",
         Place::Open,
         {{"*", L::Elides, "the station's name elides at one line"}}},
        {"StationTile.qml",
         Place::Open,
         {{"*", L::Elides, "a station's name elides at two lines"}}},
        {"StationLogo.qml", Place::Open},
        {"FavoriteStar.qml", Place::Open},
        {"MirrorView.qml", Place::Open},
        {"MiniSlider.qml", Place::Open},
        {"PrompterView.qml",
         Place::Open,
         {{"script", L::Elides, "the script scrolls through its area, cut at both ends"}},
         true},
        // Settings, in the tab and in their window.
        {"SettingsView.qml", Place::Window},
        {"SettingsGeneralPage.qml", Place::Window},
        {"SettingsLookPage.qml", Place::Window},
        {"SettingsTabsPage.qml", Place::Window},
        {"SettingsActivitiesPage.qml", Place::Window},
        {"SettingsRemindersPage.qml", Place::Window},
        {"SettingsAboutPage.qml", Place::Window},
        {"SettingsMenuButton.qml", Place::Window},
        {"SettingsGroup.qml", Place::Window},
        {"SettingsSectionTitle.qml", Place::Window},
        {"SettingsDescription.qml", Place::Window},
        {"SettingsRowDivider.qml", Place::Window},
        {"SettingsRowIcon.qml", Place::Window},
        {"SettingsSwitch.qml", Place::Window},
        {"SettingsChip.qml", Place::Window},
        {"SettingRow.qml", Place::Window},
        {"ServerSettingRow.qml", Place::Window},
        {"ValueRow.qml", Place::Window},
        {"TabRow.qml", Place::Window},
        {"PageIcon.qml", Place::Window},
        {"PillButton.qml", Place::Window},
        {"AnimationMenu.qml", Place::Window},
        {"LanguageMenu.qml", Place::Window},
        {"TranslationLanguagePicker.qml", Place::Window},
        {"TickerSettings.qml", Place::Window},
        {"NotchThemePicker.qml", Place::Window},
        {"ThemePreview.qml", Place::Window},
        {"AboutView.qml", Place::Window},
        {"WhatsNewView.qml", Place::Window},
        {"CustomReminderView.qml", Place::Window},
        // The companions' tabs, pads, panels, ear bars and mini bars.
        {"CompanionPad.qml", Place::Open},
        {"CompanionKey.qml",
         Place::Open,
         {{"keyTitle", L::Shrinks, "a command's title shrinks to 0.7", 0.7}}},
        {"ChipRow.qml", Place::Open},
        {"CompanionMiniBar.qml", Place::Open},
        {"MiniLoudness.qml", Place::Open},
        {"WorkTimePanel.qml", Place::Open},
        {"EditorsView.qml", Place::Open},
        {"FinalCutPad.qml", Place::Open},
        {"LoudnessPanel.qml", Place::Open},
        {"ExportsPanel.qml",
         Place::Open,
         {{"*", L::Elides, "an export's file name elides in the middle at one line"}},
         true},
        {"TimecodePanel.qml", Place::Open},
        {"MediaDrivesPanel.qml",
         Place::Open,
         {{"*", L::Elides, "a drive's name elides at one line"}}},
        {"FramePanel.qml",
         Place::Open,
         {{"formatText", L::Shrinks, "a format's description shrinks to 0.7", 0.7}}},
        {"SafeZoneCanvas.qml", Place::Window},
        {"EditorsEarBar.qml", Place::Open, {}, true},
        {"EditorsMiniBar.qml", Place::Open},
        {"DesignersView.qml", Place::Open},
        {"PixelmatorPad.qml", Place::Open},
        {"ColorsPanel.qml", Place::Open},
        {"ContrastBox.qml", Place::Open},
        {"DesignerChip.qml", Place::Open},
        {"SizesPanel.qml",
         Place::Open,
         {{"presetTitle", L::Shrinks, "a preset's title shrinks to 0.7", 0.7}}},
        {"UnitsPanel.qml", Place::Open},
        {"DesignersEarBar.qml", Place::Open, {}, true},
        {"DesignersMiniBar.qml", Place::Open},
        {"MusiciansView.qml", Place::Open},
        {"LogicPad.qml", Place::Open},
        {"TempoPanel.qml", Place::Open},
        {"KeyPanel.qml", Place::Open},
        {"TunerPanel.qml", Place::Open},
        {"MusiciansEarBar.qml", Place::Open, {}, true},
        {"MusiciansMiniBar.qml", Place::Open},
        {"WritersView.qml", Place::Open},
        {"WriterPad.qml", Place::Open},
        {"ChipButton.qml", Place::Open},
        {"CountPanel.qml", Place::Open},
        {"SessionPanel.qml", Place::Open},
        {"DictionaryPanel.qml", Place::Open},
        {"WriterAIPanel.qml", Place::Open},
        {"AssistantTile.qml", Place::Open},
        {"SheetStatsPanel.qml", Place::Open},
        {"FormulasPanel.qml",
         Place::Open,
         {{"formulaTitle", L::Elides, "a formula's title elides at one line"}}},
        {"PercentPanel.qml", Place::Open},
        {"TalkPanel.qml", Place::Open},
        {"EarTalk.qml", Place::Open},
        {"PDFToolsPanel.qml",
         Place::Open,
         {{"actionTitle", L::Shrinks, "an operation's title shrinks to 0.8", 0.8}}},
        {"OfficeField.qml", Place::Open},
        {"GreyCaption.qml", Place::Open},
        {"WritersEarBar.qml", Place::Open, {}, true},
        {"EarWords.qml", Place::Open},
        {"WritersMiniBar.qml", Place::Open},
        {"BrowserView.qml", Place::Open},
        {"BrowserPad.qml", Place::Open},
        {"PagePanel.qml",
         Place::Open,
         {{"title", L::Elides, "the page's title elides at one line"},
          {"url", L::Elides, "the page's address is cut in its middle at one line"}}},
        {"TabsPanel.qml", Place::Open, {{"*", L::Elides, "a tab's title elides at one line"}}},
        {"ReadPanel.qml", Place::Open},
        {"GitHubPanel.qml", Place::Open},
        {"SocialPanel.qml", Place::Open},
        {"ReactionButton.qml", Place::Open},
        {"YouTubePanel.qml",
         Place::Open,
         {{"title", L::Elides, "the video's title elides at one line"}}},
        {"CopiedLine.qml", Place::Open},
        {"BrowserEarBar.qml", Place::Open, {}, true},
        {"BrowserMiniBar.qml", Place::Open},
    };
    return rows;
}

// Finds a row by its file name, through an index made on the first call. Yields null for a file
// that has no row, since QHash::value returns a default value for an unknown key.
const ViewRow* rowOf(const QString& file) {
    static const QHash<QString, const ViewRow*> byFile = [] {
        QHash<QString, const ViewRow*> map;
        // The loop must take the rows by reference: the address of a copy would be invalid after
        // its turn.
        for (const ViewRow& row : viewRows()) map.insert(row.file, &row);
        return map;
    }();
    return byFile.value(file);
}

// Finds the entry that allows `text`, shown by `file`, to depart from a plain fit in the given
// way, or null when nothing allows it. For the calendar's "month", a question about shrinking
// finds the entry with 0.5, and one about eliding finds nothing, as only its shrinking is listed.
const TextLeeway* leewayOf(const QString& file, QQuickItem* text, Leeway leeway) {
    const ViewRow* row = rowOf(file);
    if (!row) return nullptr;
    for (const TextLeeway& given : row->leeway) {
        // The kind is compared before the name, so an item with two entries gets the right one:
        // asked whether "saying" may elide, the search passes its shrinking entry and reaches the
        // second.
        if (given.leeway != leeway) continue;
        // A "*" needs no look at the item, so it also wins over any named entry of the same kind
        // that comes after it in the row.
        if (given.item == "*") return &given;
        // Climbs from the text through its parents, so a name on a container covers all the texts
        // inside it, and a text without a name of its own can still be matched.
        for (QQuickItem* item = text; item; item = item->parentItem())
            if (item->objectName() == given.item) return &given;
    }
    return nullptr;
}

// Makes the screens anew on each call and returns them by value, so the caller owns its list.
QList<Screen> screens() {
    // A screen starting at the origin whose visible frame is its whole frame, so no panel takes
    // any room from the notch.
    const auto screenOf = [](QSize size) {
        ScreenInfo screen;
        screen.name = "DP-1";
        screen.frame = QRectF(QPointF(0, 0), size);
        screen.visibleFrame = screen.frame;
        return screen;
    };
    const ScreenInfo wide = screenOf({1920, 1080});
    const ScreenInfo small = screenOf({800, 600});
    // The first two have the same size and differ only in the kind of notch asked for, so a fault
    // on one alone points to the cut-out and not to the width. Each size is written here and in
    // the ScreenInfo above; change both together.
    return {{"plain", {1920, 1080}, NotchLayout::geometryFor(wide, "auto")},
            {"island", {1920, 1080}, NotchLayout::geometryFor(wide, "island")},
            {"small", {800, 600}, NotchLayout::geometryFor(small, "auto")}};
}

// A new backdrop has to be added in this list, in nameOf and in setUp, and in onAHoliday too if it
// falls on one.
const QList<Backdrop>& backdrops() {
    static const QList<Backdrop> all{Backdrop::Quiet, Backdrop::Holiday, Backdrop::Station,
                                     Backdrop::Track, Backdrop::Transfers};
    return all;
}

// The names have letters only, without spaces, which also makes them fit for a gtest parameter's
// name.
QString nameOf(Backdrop backdrop) {
    switch (backdrop) {
        case Backdrop::Quiet:
            return "Quiet";
        case Backdrop::Holiday:
            return "OnAHoliday";
        case Backdrop::Station:
            return "WithAStationOnAHoliday";
        case Backdrop::Track:
            return "WithATrackOnAHoliday";
        case Backdrop::Transfers:
            return "WithTransfers";
    }
    // Reached only by a value outside the enum's names. The switch has no default, so a compiler
    // can warn when a new backdrop is left out of it.
    return {};
}

// A station and a track are laid over a holiday as well; only the quiet backdrop and the transfers
// are not.
bool onAHoliday(Backdrop backdrop) {
    return backdrop == Backdrop::Holiday || backdrop == Backdrop::Station ||
           backdrop == Backdrop::Track;
}

// Adds the backdrop to whatever the scene has set up, and so runs after the scene's fill. The
// holiday is handled ahead of the switch, because three of the five backdrops share it.
void setUp(Backdrop backdrop, FakePlatform& platform) {
    // What plays, plays on a holiday too: the header holds both. The holiday
    // is the one of the longest name.
    if (onAHoliday(backdrop)) platform.defaults.setValue("debugHoliday", "stPatrick");
    switch (backdrop) {
        // The quiet backdrop adds nothing, and the holiday's only step was taken above.
        case Backdrop::Quiet:
        case Backdrop::Holiday:
            return;
        case Backdrop::Station:
            // A radio scene has its favourites already; calling favouriteStations again would
            // toggle the same six ids a second time. Either way the list has a first station for
            // the next line to play.
            if (RadioService::shared().favorites().isEmpty()) favouriteStations();
            RadioService::shared().play(RadioService::shared().favorites().first());
            return;
        case Backdrop::Track:
            playTrack(platform);
            return;
        case Backdrop::Transfers:
            transfersUnderWay(platform);
            return;
    }
}

}  // namespace layout
