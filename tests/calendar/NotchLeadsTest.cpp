/*
 * Checks how leads are kept in the defaults as JSON bytes and how one is found again for an event.
 * The tests compare the exact bytes written, feed in damaged values, and move the fake clock to
 * see old entries dropped on writing. Both load and the lookup by event work on plain lists of
 * entries, so the matching is tested without storing anything.
 */
#include <gtest/gtest.h>

#include "calendar/NotchLeads.h"
#include "fakes/FakePlatform.h"
#include "platform/CalendarStore.h"
#include "platform/UserDefaults.h"

namespace {

using NotchLeads::Entry;

class NotchLeadsTest : public testing::Test {
protected:
    double nowSeconds() const { return platform.clock.now().toSecsSinceEpoch(); }
    QByteArray stored() const { return platform.defaults.data("calendar.notchLeads"); }

    FakePlatform platform;
};

TEST_F(NotchLeadsTest, WritesCompactMembersInOrderAndReadsThemBack) {
    const QList<Entry> entries{{"A-1", "Spotkanie \"zespołu\"", nowSeconds() + 0.5, -540},
                               {"B", "", nowSeconds(), 15}};
    NotchLeads::save(entries);
    // The text is compared byte for byte: no spaces, members in the order id, title, start, lead.
    // A whole start is written without decimals and a fraction keeps its own, as in ".5".
    const QByteArray expected =
        "[{\"id\":\"A-1\",\"title\":\"Spotkanie \\\"zespołu\\\"\",\"start\":" +
        QByteArray::number(nowSeconds() + 0.5, 'f', 1) +
        ",\"lead\":-540},{\"id\":\"B\",\"title\":\"\",\"start\":" +
        QByteArray::number(qint64(nowSeconds())) + ",\"lead\":15}]";
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(NotchLeads::load(), entries);

    // An empty list is written out as "[]", so the key stays in place and is not removed.
    NotchLeads::save({});
    EXPECT_EQ(stored(), "[]");
}

TEST_F(NotchLeadsTest, WriteDropsEntriesSevenDaysOld) {
    // 604800 seconds are exactly seven days. At that age an entry is dropped, and one second
    // younger it is kept. After the clock moves on by one second, the second entry reaches the
    // limit too.
    NotchLeads::save(
        {{"old", "", nowSeconds() - 604800, 5}, {"kept", "", nowSeconds() - 604799, 5}});
    ASSERT_EQ(NotchLeads::load().size(), 1);
    EXPECT_EQ(NotchLeads::load().first().id, "kept");

    platform.clock.advance(1);
    NotchLeads::remove("no such event");  // still rewrites, pruning
    EXPECT_TRUE(NotchLeads::load().isEmpty());
}

TEST_F(NotchLeadsTest, ForeignOrDamagedValuesLoseOnlyWhatDoesNotRead) {
    // The right text but stored as a string and not as bytes, which reads as no entries.
    platform.defaults.setValue("calendar.notchLeads", QString("[]"));
    EXPECT_TRUE(NotchLeads::load().isEmpty());

    platform.defaults.setValue(
        "calendar.notchLeads",
        QByteArray(R"([{"id":"a","title":"x","start":1,"lead":5},)"
                   R"({"id":"b","title":"y","start":2},)"
                   R"({"id":"c","title":"z","start":3,"lead":1.5},)"
                   R"({"lead":-5,"extra":true,"start":4.25,"title":"w","id":"d"}])"));
    // b has no lead and c has one that is not whole, so only these two are lost. In d neither the
    // unknown member nor the changed order matters.
    const QList<Entry> expected{{"a", "x", 1, 5}, {"d", "w", 4.25, -5}};
    EXPECT_EQ(NotchLeads::load(), expected);
}

TEST_F(NotchLeadsTest, LeadMatchesByIdentifierOrByTitleAndStart) {
    const QDateTime start = platform.clock.now();
    const double s = start.toSecsSinceEpoch();
    StoreEvent event{"ev", "item", QString("Obiad"), start, start.addSecs(3600), false, "cal", {}};
    StoreEvent untitled = event;
    untitled.title.reset();

    struct Case {
        const char* name;
        QList<Entry> entries;
        // A reference, so event and untitled have to outlive the table of cases.
        const StoreEvent& event;
        std::optional<qint64> lead;
    };
    // An identifier match ignores title and start. Otherwise the title has to be equal, including
    // case, and the start less than a second away: 0.5 matches and 1.0 does not. An event without
    // a title does not match an entry with an empty one. The order of the list decides, so a title
    // match placed first beats a later identifier match.
    const Case cases[] = {
        {"by identifier", {{"item", "inne", 0, 30}}, event, 30},
        {"title, start 0.5 s away", {{"x", "Obiad", s + 0.5, 10}}, event, 10},
        {"title, start 1 s away", {{"x", "Obiad", s + 1.0, 10}}, event, std::nullopt},
        {"title in another case", {{"x", "obiad", s, 10}}, event, std::nullopt},
        {"untitled, by title", {{"x", "", s, 10}}, untitled, std::nullopt},
        {"untitled, by identifier", {{"item", "", 0, -540}}, untitled, -540},
        {"first match wins", {{"x", "Obiad", s, 1}, {"item", "", 0, 2}}, event, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(NotchLeads::lead(c.event, c.entries), c.lead) << c.name;
}

}  // namespace
