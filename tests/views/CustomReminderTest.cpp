/*
 * Checks how a custom reminder is entered and stored. The model tests set an amount and a unit,
 * call add() or cancel() and read the settings back; the window tests load the QML view and look
 * at its items. Amounts are held between 1 and 999, and leads are stored as a comma-separated list
 * of minutes, in rising order and without duplicates.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "calendar/ReminderCenter.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/QtPrinters.h"
#include "support/ViewHarness.h"
#include "views/CustomReminderModel.h"

namespace {

class CustomReminderTest : public testing::Test {
protected:
    // The default locale belongs to the whole process, so each test runs in Polish and leaves the
    // C locale behind.
    CustomReminderTest() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }
    ~CustomReminderTest() override { QLocale::setDefault(QLocale::c()); }

    FakePlatform platform;
};

TEST_F(CustomReminderTest, AddsOneDistinctLeadToTheStoredList) {
    struct Case {
        const char* stored;
        qint64 amount;
        CustomReminderModel::Unit unit;
        const char* after;
    };
    // One hour is 60 minutes and already listed, so nothing is added; three days are 3 * 1440 =
    // 4320. Adding also sorts the stored list and drops its repeats, as "30,15,30" shows. Amounts
    // of 0 and -4 are raised to 1, giving 1440 and 1.
    const Case cases[] = {
        {"15,60", 1, CustomReminderModel::Hours, "15,60"},
        {"15,60", 2, CustomReminderModel::Hours, "15,60,120"},
        {"15,60", 3, CustomReminderModel::Days, "15,60,4320"},
        {"30,15,30", 15, CustomReminderModel::Minutes, "15,30"},
        {"15", 0, CustomReminderModel::Days, "15,1440"},
        {"15", -4, CustomReminderModel::Minutes, "1,15"},
    };
    for (const Case& c : cases) {
        Settings::reminderLeads.set(c.stored);
        CustomReminderModel model;
        model.setAmount(c.amount);
        model.setUnit(c.unit);
        model.add();
        EXPECT_EQ(Settings::reminderLeads.value(), c.after) << c.stored << " + " << c.amount;
    }
}

TEST_F(CustomReminderTest, AmountStaysWithinItsBoundsAndCancelStoresNothing) {
    CustomReminderModel model;
    EXPECT_EQ(model.amount(), 45);
    EXPECT_EQ(model.unit(), CustomReminderModel::Minutes);
    EXPECT_EQ(model.preview(), ReminderCenter::leadLabel(45));
    // The amount must be cut to 999 before it is multiplied by 1440, or the product would
    // overflow.
    model.setAmount(std::numeric_limits<qint64>::max());
    model.setUnit(CustomReminderModel::Days);
    EXPECT_EQ(model.leadMinutes(), 999 * 1440);
    model.setUnit(7);  // no such unit
    EXPECT_EQ(model.unit(), CustomReminderModel::Days);
    model.cancel();
    // Looks for a written value, so a default for the key cannot hide a write.
    EXPECT_FALSE(platform.defaults.hasStoredValue("reminders.leads"));
}

TEST_F(CustomReminderTest, TheWindowShowsAmountUnitAndPreview) {
    ViewHarness view("CustomReminderView.qml", QSize(320, 200));
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    EXPECT_EQ(view.find("amountField")->property("text").toString(), "45");
    EXPECT_EQ(view.find("preview")->property("text").toString(), ReminderCenter::leadLabel(45));
}

TEST_F(CustomReminderTest, TheAmountHasOneBoxAndTheRowFitsTheWindow) {
    ViewHarness view("CustomReminderView.qml", QSize(320, 200));
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    QQuickItem* row = view.find("inputRow");
    const double contentRight = 320 - 18;
    for (QQuickItem* item : row->childItems()) {
        // Hidden items take no room on screen, so their bounds do not count.
        if (!item->isVisible()) continue;
        EXPECT_LE(item->mapRectToScene(item->boundingRect()).right(), contentRight)
            << item->objectName().toStdString();
    }
    const auto textBoxes = [](QQuickItem* row) {
        int n = 0;
        // inherits() compares class names and includes base classes, so styled controls count too;
        // each match adds one.
        for (QQuickItem* item : row->childItems())
            n += item->inherits("QQuickTextField") || item->inherits("QQuickSpinBox");
        return n;
    };
    EXPECT_EQ(textBoxes(row), 1) << "the amount is typed in one box only";

    QQuickItem* up = view.find("stepUp");
    QQuickItem* down = view.find("stepDown");
    // Emits the signal directly, without a pointer event: 45 becomes 46.
    QMetaObject::invokeMethod(up, "clicked");
    EXPECT_EQ(view.find("amountField")->property("text").toString(), "46");
    view.root()->setProperty("amount", 1);
    EXPECT_FALSE(down->isEnabled()) << "the stepper goes no lower than 1";
    view.root()->setProperty("amount", 999);
    EXPECT_FALSE(up->isEnabled());
}

}  // namespace
