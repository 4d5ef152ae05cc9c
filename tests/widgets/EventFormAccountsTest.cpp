/*
 * Drives the agenda's new-event form through real pointer events and checks what its accounts
 * button does on different desktops. The fixture readies a fake platform and starts the shared
 * calendar service, and then each case sets the accounts fake, builds a new view, opens the form
 * and reads the popups of the button's window. The fake's counters and the popup texts are the
 * only evidence used, so nothing on the host machine has to open.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>

#include "calendar/CalendarService.h"
#include "fakes/FakePlatform.h"
#include "support/PopupTexts.h"
#include "support/ViewHarness.h"

namespace {

const QString kPromise = "Dodaj konto Google lub inne – Ustawienia › Konta internetowe";

// The account button of a new event's form, in the agenda at its size.
class EventFormAccounts : public testing::Test {
protected:
    // The store gets its calendar and access before start(), and the event pass then delivers
    // whatever start() queued, so a view built later finds the service ready.
    EventFormAccounts() {
        platform.calendarStore.addCalendar("home", "Dom");
        platform.calendarStore.setAuthorization(CalendarStore::Authorization::FullAccess);
        CalendarService::shared().start();
        QCoreApplication::processEvents();
    }
    FakePlatform platform;
};

// The desktop's accounts settings open where it has them; elsewhere the
// button's tooltip says why nothing opened, and nothing else is started.
TEST_F(EventFormAccounts, TheButtonOpensTheAccountsSettingsOrSaysWhyNot) {
    struct Case {
        const char* name;
        bool available;
        bool starts;
        const char* problem;  // "" when the settings opened
    };
    const Case cases[] = {
        {"a desktop with accounts settings", true, true, ""},
        {"a desktop without them", false, true,
         "Ten pulpit nie ma ustawień kont internetowych (mają je GNOME i KDE Plasma)."},
        {"settings that do not start", true, false,
         "Ustawienia kont internetowych nie dały się uruchomić."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.onlineAccounts.available = c.available;
        platform.onlineAccounts.starts = c.starts;
        // One fake platform serves every case, so the count must go back to zero or an earlier
        // opening would be counted again.
        platform.onlineAccounts.opens = 0;
        ViewHarness view("AgendaWidget.qml", QSize(250, 152));
        ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
        pointAndClick(view.find("addButton"));
        QQuickItem* button = view.find("accountsButton");
        ASSERT_TRUE(button);
        QQuickWindow* window = button->window();
        pointAt(button);
        ASSERT_TRUE(popupTextsBecome(window, {kPromise}))
            << shownPopupTexts(window).join(", ").toStdString();

        pointAndClick(button);
        // An attempt counts even if it fails: the case with available true and starts false still
        // expects 1, while a desktop without settings expects 0.
        EXPECT_EQ(platform.onlineAccounts.opens, c.available ? 1 : 0);
        EXPECT_TRUE(platform.workspace.openedUrls.isEmpty()) << "nothing opened by its address";
        // An empty problem has the terminating zero as its first character, so *c.problem is false
        // and the hover text is expected to stay after the click.
        const QString shown = *c.problem ? QString(c.problem) : kPromise;
        EXPECT_TRUE(popupTextsBecome(window, {shown}))
            << shownPopupTexts(window).join(", ").toStdString();
        if (!*c.problem) continue;
        // The reason fits the window the notch draws in.
        QQuickItem* tip = nullptr;
        // The lambda calls itself for child items, which needs a named std::function captured by
        // reference; auto could not refer to itself here.
        const std::function<void(QQuickItem*)> find = [&](QQuickItem* item) {
            if (item->inherits("QQuickText") && item->property("text").toString() == shown)
                tip = item;
            for (QQuickItem* child : item->childItems()) find(child);
        };
        find(window->contentItem());
        ASSERT_TRUE(tip);
        // The tip may be nested in positioned parents, so its rectangle is mapped to scene
        // coordinates before it is compared with the window, whose area starts at 0, 0.
        const QRectF at = tip->mapRectToScene(QRectF(0, 0, tip->width(), tip->height()));
        EXPECT_TRUE(QRectF(QPointF(), window->size()).contains(at))
            << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
    }
}

}  // namespace
