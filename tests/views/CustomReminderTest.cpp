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
    model.setAmount(std::numeric_limits<qint64>::max());
    model.setUnit(CustomReminderModel::Days);
    EXPECT_EQ(model.leadMinutes(), 999 * 1440);
    model.setUnit(7);  // no such unit
    EXPECT_EQ(model.unit(), CustomReminderModel::Days);
    model.cancel();
    EXPECT_FALSE(platform.defaults.hasStoredValue("reminders.leads"));
}

TEST_F(CustomReminderTest, TheWindowShowsAmountUnitAndPreview) {
    ViewHarness view("CustomReminderView.qml", QSize(320, 200));
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    EXPECT_EQ(view.find("amountField")->property("text").toString(), "45");
    EXPECT_EQ(view.find("preview")->property("text").toString(), ReminderCenter::leadLabel(45));
}

}  // namespace
