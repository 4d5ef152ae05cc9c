/*
 * Checks the reminders and tabs page models without any QML. A test puts the fake platform in
 * place, writes settings as the raw text they are stored as, builds a model and reads its rows
 * back as variant maps. Changes then go through the model, and their effect is read both from its
 * rows and from the store, so the text format counts as much as the list.
 */
#include <gtest/gtest.h>

#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "settings/RemindersPageModel.h"
#include "settings/TabsPageModel.h"
#include "support/QtPrinters.h"

namespace {

struct LeadRow {
    qint64 minutes;
    bool on;
    bool operator==(const LeadRow&) const = default;
};

void PrintTo(const LeadRow& row, std::ostream* os) {
    *os << row.minutes << (row.on ? " on" : " off");
}

QList<LeadRow> leadRows(const RemindersPageModel& model) {
    QList<LeadRow> rows;
    for (const QVariant& row : model.rows()) {
        const QVariantMap map = row.toMap();
        rows.append({map["minutes"].toLongLong(), map["isOn"].toBool()});
    }
    return rows;
}

QList<LeadRow> offered(QList<qint64> on, QList<qint64> extra = {}) {
    // The eight leads, in minutes, that have a row whatever is stored. An extra lead is merged in
    // by the sort, since rows are compared in order: 45 lands between 30 and 60 and makes nine
    // rows.
    QList<qint64> all = {0, 5, 15, 30, 60, 120, 1440, 2880};
    all += extra;
    std::sort(all.begin(), all.end());
    QList<LeadRow> rows;
    for (qint64 minutes : all) rows.append({minutes, on.contains(minutes)});
    return rows;
}

TEST(RemindersPage, AbsentLeadsOfferEightWithFifteenOn) {
    FakePlatform platform;
    RemindersPageModel page;
    EXPECT_EQ(leadRows(page), offered({15}));
}

TEST(RemindersPage, AChosenLeadOfItsOwnGoesWhenTurnedOffAndTheDefaultStaysAway) {
    FakePlatform platform;
    Settings::reminderLeads.set("45");
    RemindersPageModel page;
    EXPECT_EQ(leadRows(page), offered({45}, {45}));

    page.setLead(45, false);
    // Storing an empty text instead of removing the value is what keeps 15 from coming back on:
    // only an absent value means the default.
    EXPECT_EQ(platform.defaults.value("reminders.leads"), "");
    EXPECT_EQ(leadRows(page), offered({}));
}

TEST(RemindersPage, UnreadablePartsAreDroppedOnTheNextChange) {
    FakePlatform platform;
    Settings::reminderLeads.set("30,soon,5");
    RemindersPageModel page;
    EXPECT_EQ(leadRows(page), offered({5, 30}));
    page.setLead(60, true);
    // The text is rebuilt from the leads that could be read, in ascending order, so "30,soon,5"
    // with 60 added becomes "5,30,60".
    EXPECT_EQ(platform.defaults.value("reminders.leads"), "5,30,60");
}

TEST(TabsPage, RowsFollowTheTabSettings) {
    FakePlatform platform;
    Settings::hiddenTabs.set("radio");
    TabsPageModel page;
    QVariantList rows = page.rows();
    ASSERT_EQ(rows.size(), 17);
    const QVariantMap first = rows.first().toMap();
    const QVariantMap last = rows.last().toMap();
    EXPECT_EQ(first["raw"], "nook");
    EXPECT_EQ(first["canUp"], false);
    EXPECT_EQ(first["canDown"], true);
    EXPECT_EQ(last["raw"], "prompter");
    EXPECT_EQ(last["canDown"], false);
    EXPECT_EQ(rows[3].toMap()["raw"], "radio");
    EXPECT_EQ(rows[3].toMap()["isOn"], false);

    page.toggle("radio");  // shown again, at the same place
    rows = page.rows();
    EXPECT_EQ(rows[3].toMap()["raw"], "radio");
    EXPECT_EQ(rows[3].toMap()["isOn"], true);
    EXPECT_EQ(Settings::hiddenTabs.value(), "");

    // The second argument is an offset in places: row 3 moved by -1 lands at index 2.
    page.move(3, -1);
    EXPECT_EQ(page.rows()[2].toMap()["raw"], "radio");
}

}  // namespace
