#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/AppDelegate.h"
#include "calendar/CalendarService.h"
#include "calendar/NotchLeads.h"
#include "calendar/ReminderCenter.h"
#include "companions/designers/ColorBook.h"
#include "core/Settings.h"
#include "core/Skin.h"
#include "fakes/FakePlatform.h"
#include "media/RadioService.h"
#include "notch/NotchWindowController.h"
#include "platform/UserDefaults.h"
#include "send/SendStore.h"
#include "send/TrayStore.h"
#include "widgets/NotesWidgetModel.h"
#include "widgets/QuickAppsStore.h"
#include "widgets/WidgetStore.h"

// Another program, or the user in a text editor, changes one key of the
// settings file while Brimlet runs: it is in force at once, as the settings
// window's own change would be, and the next change here keeps it.
namespace {

struct OutsideEdit {
    const char* key;
    QByteArray stored;  // the value as the file holds it
    std::function<bool()> inForce;
};

class OutsideSettingsEditTest : public ::testing::Test {
protected:
    OutsideSettingsEditTest() {
        Platform::install(std::make_unique<UserDefaults>(path()));
        delegate.observeSystem();
        delegate.rebuildWindows();
    }
    QString path() const { return dir.path() + "/settings.json"; }
    // Written in place, as an editor saves it.
    void edit(const char* key, const QByteArray& stored) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(R"({"format": "brimlet-defaults-1", "values": {")" + QByteArray(key) +
                   "\": " + stored + "}}");
    }
    // The clock steps past the reload delay a bounded number of times, so
    // that no periodic refresh stands in for hearing the change.
    bool heard(const std::function<bool()>& done) {
        QElapsedTimer real;
        real.start();
        int steps = 0;
        return QTest::qWaitFor(
            [&] {
                if (steps < kClockSteps && real.elapsed() >= steps * 50) {
                    platform.clock.advance(UserDefaults::kReloadDelay);
                    ++steps;
                }
                return done();
            },
            10000);
    }
    static QByteArray data(const QByteArray& bytes) {
        return R"({"t": "data", "v": ")" + bytes.toBase64() + R"("})";
    }
    static QStringList reminders() {
        QStringList ids;
        for (const EventReminder& r : ReminderCenter::shared().pending()) ids << r.id;
        return ids;
    }
    // An event of the calendar starting `minutes` from now: its item id.
    QString event(const QString& title, qint64 minutes) {
        StoreEvent e;
        e.title = title;
        e.start = platform.clock.now().addSecs(minutes * 60);
        e.end = e.start.addSecs(1800);
        return platform.calendarStore.add(e).itemId;
    }

    static constexpr int kClockSteps = 20;

    QTemporaryDir dir;
    FakePlatform platform;
    AppDelegate delegate;
};

TEST_F(OutsideSettingsEditTest, AKeyChangedInTheFileIsInForceAtOnce) {
    QFile app(dir.path() + "/Kalkulator.desktop");
    ASSERT_TRUE(app.open(QIODevice::WriteOnly));
    app.close();
    NotesWidgetModel note;
    QPointer<NotchWindowController> window = delegate.controllers().front().get();
    // One reminder due (the default lead of 15 minutes), one an hour away.
    platform.calendarStore.addCalendar("home", "Dom", "Lokalne", true, Qt::darkCyan);
    platform.calendarStore.setAuthorization(CalendarStore::Authorization::FullAccess);
    CalendarService::shared().start();
    const qint64 soonStart = platform.clock.now().addSecs(600).toSecsSinceEpoch();
    const QString due = event("Za chwilę", 10) + "|" + QString::number(soonStart) + "|15";
    const qint64 laterStart = platform.clock.now().addSecs(3600).toSecsSinceEpoch();
    const QString laterItem = event("Za godzinę", 60);
    ReminderCenter::shared().start();
    ASSERT_TRUE(heard([&] { return reminders() == QStringList{due}; }));
    // Made before the edits, so that each reads its setting before.
    TrayStore::shared();
    SendStore::shared();
    RadioService::shared();
    const SendDestination nas{QUuid::createUuid(), "NAS", dir.path(), {}, true, false};
    const RadioStation station{
        "s1", "Radio Testowe", "http://127.0.0.1:9/stream", "", "Polska", "PL", "jazz", "MP3", 128};
    const OutsideEdit edits[] = {
        // First, while the reminders' own refresh is far off.
        {"reminders.dismissed",
         R"({"t": "dict", "v": {")" + due.toUtf8() + R"(": {"t": "int", "v": )" +
             QByteArray::number(soonStart) + "}}}",
         [] { return reminders().isEmpty(); }},
        {"calendar.notchLeads",
         data(NotchLeads::encode({{laterItem, "Za godzinę", double(laterStart), 90}})),
         [&] {
             return reminders().contains(laterItem + "|" + QString::number(laterStart) + "|90");
         }},
        {"cutoutStyle", R"({"t": "string", "v": "island"})",
         [&] { return window.isNull() && !delegate.controllers().empty(); }},
        {"widgetLayouts", R"({"t": "dict", "v": {"tools": {"t": "string", "v": "focus,notes"}}})",
         [] {
             return WidgetStore::shared().widgets(NotchTab::Tab::Tools) ==
                    QList<NookWidget::Kind>{NookWidget::Kind::Focus, NookWidget::Kind::Notes};
         }},
        {"skin", R"({"t": "string", "v": "ocean"})",
         [] { return Skin::current() == Skin::Kind::Ocean; }},
        {"quickapps.paths",
         R"({"t": "strings", "v": [")" + QFile::encodeName(app.fileName()) + R"("]})",
         [&] {
             return QuickAppsStore::shared().apps() ==
                    QList<QUrl>{QUrl::fromLocalFile(app.fileName())};
         }},
        {"designers.colors", R"({"t": "strings", "v": ["#112233"]})",
         [] { return ColorBook::shared().history() == QStringList{"#112233"}; }},
        {"notes.text", R"({"t": "string", "v": "z innego programu"})",
         [&] { return note.text() == "z innego programu"; }},
        {"tray.paths", R"({"t": "strings", "v": [")" + QFile::encodeName(app.fileName()) + R"("]})",
         [&] {
             return TrayStore::shared().items() == QList<QUrl>{QUrl::fromLocalFile(app.fileName())};
         }},
        {"send.destinations", data(SendDestination::encode({nas})),
         [&] { return SendStore::shared().destinations() == QList<SendDestination>{nas}; }},
        {"radio.favorites", data(RadioStation::encodeList({station})),
         [&] { return RadioService::shared().favorites() == QList<RadioStation>{station}; }},
        {"radio.country", R"({"t": "string", "v": "se"})",
         [] { return RadioService::shared().country() == "SE"; }},
    };
    for (const OutsideEdit& e : edits) {
        SCOPED_TRACE(e.key);
        edit(e.key, e.stored);
        EXPECT_TRUE(heard(e.inForce));
    }
}

// Boards edited by hand are what the next change in the app starts from, not
// written over by the boards held before.
TEST_F(OutsideSettingsEditTest, ALayoutChangeHereKeepsABoardEditedByHand) {
    WidgetStore& store = WidgetStore::shared();
    Platform::get<UserDefaults>().flush();  // its boards, made at start, are written
    edit("widgetLayouts", R"({"t": "dict", "v": {"tools": {"t": "string", "v": "notes"},
                              "nook": {"t": "string", "v": "todo"}}})");
    ASSERT_TRUE(heard([&] {
        return store.widgets(NotchTab::Tab::Nook) ==
               QList<NookWidget::Kind>{NookWidget::Kind::Todo};
    }));
    store.add(NookWidget::Kind::Music, NotchTab::Tab::Nook);
    Platform::get<UserDefaults>().flush();
    const QVariantMap written = UserDefaults(path()).dictionary("widgetLayouts");
    EXPECT_EQ(written.value("nook").toString(), "todo,music");
    EXPECT_EQ(written.value("tools").toString(), "notes");
}

}  // namespace
