/*
 * Pins down the text and numbers that the transfer card shows, from single formatting functions up
 * to the card model. The formatters are called directly with tables of inputs, rows are turned
 * into view maps, and the last test feeds jobs through the shared store and reads them back from
 * the model. That store has to be emptied afterwards.
 */
#include <gtest/gtest.h>

#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "send/TransferCardModel.h"
#include "send/TransferFormat.h"
#include "support/QtPrinters.h"

namespace {

// 0.025 is 2.5 percent and must give 3%; rounding halves to the even neighbour would give 2%.
TEST(TransferFormatTest, PercentagesRoundHalvesAwayFromZero) {
    const std::pair<double, const char*> cases[] = {
        {0, "0%"}, {0.004, "0%"}, {0.005, "1%"}, {0.025, "3%"}, {0.994, "99%"}, {1, "100%"},
    };
    for (const auto& [fraction, text] : cases)
        EXPECT_EQ(TransferFormat::percent(fraction), text) << fraction;
}

// A hint keeps at most the last two non-empty path parts, so doubled and trailing slashes vanish:
// "a//b/" gives "a › b" and "/" gives nothing.
TEST(TransferFormatTest, FolderHintsAndByteCounts) {
    const std::pair<const char*, const char*> hints[] = {
        {"/Volumes/NAS/Photos", "NAS › Photos"},
        {"/home/", "home"},
        {"/", ""},
        {"a//b/", "a › b"},
    };
    for (const auto& [path, hint] : hints)
        EXPECT_EQ(TransferFormat::folderHint(path), QString::fromUtf8(hint)) << path;
    // A total of zero means there is nothing to measure against: the text is an ellipsis, and the
    // progress below is 0 rather than a division by zero.
    EXPECT_EQ(TransferFormat::byteCounts(5, 0), QString::fromUtf8("…"));
    EXPECT_EQ(TransferFormat::byteCounts(1500000, 3000000),
              TransferFormat::byteCount(1500000) + " / " + TransferFormat::byteCount(3000000));
    EXPECT_TRUE(TransferFormat::byteCount(1500000).contains("MB"));  // decimal units
    EXPECT_EQ(TransferFormat::progress(10, 0), 0);
    // Going past the total is capped: 150 of 100 counts as 1, not 1.5.
    EXPECT_EQ(TransferFormat::progress(150, 100), 1);
}

TEST(TransferFormatTest, RowLooksByKindAndProgress) {
    using Row = SendStore::TransferRow;
    const struct {
        // Fields are filled by position. The last flag selects the down arrow and the download
        // icon, the fourth changes the icon of the others, and a fraction of 1 overrides that with
        // the check mark.
        Row row;
        const char* icon;
        const char* destination;
    } cases[] = {
        {Row{"1", "a", "NAS", false, 0.5, true}, "arrow.down.circle.fill", "↓ NAS"},
        {Row{"2", "a", "NAS", true, 0.5, false}, "arrow.right.doc.on.clipboard", "→ NAS"},
        {Row{"3", "a", "NAS", false, 0.5, false}, "doc.on.doc", "→ NAS"},
        {Row{"4", "a", "NAS", true, 1, false}, "checkmark.circle.fill", "→ NAS"},
    };
    for (const auto& c : cases) {
        const QVariantMap view = TransferCardModel::rowView(c.row);
        EXPECT_EQ(view.value("icon").toString(), c.icon) << c.row.id.toStdString();
        EXPECT_EQ(view.value("destination").toString(), QString::fromUtf8(c.destination));
        EXPECT_EQ(view.value("done").toBool(), c.row.fraction >= 1);
    }
}

TEST(TransferFormatTest, TheCardStartsBelowTheNotchAndCountsTheRest) {
    FakePlatform platform;
    NotchState::Geometry notched;
    notched.notchSize = {185, 32};
    notched.hasNotch = true;
    NotchState withNotch(notched), plain{NotchState::Geometry{}};
    TransferCardModel card;
    card.setNotchState(&withNotch);
    // The notch is 32 high, so content starts 6 below it; without a notch the padding is a fixed
    // 12.
    EXPECT_EQ(card.topPadding(), 38);
    card.setNotchState(&plain);
    EXPECT_EQ(card.topPadding(), 12);
    // The card lists at most six rows and the rest are counted: 10 rows leave 4. The Polish word
    // changes with the number, so 1, 4 and 5 each cover a different form.
    for (auto [rows, overflow] :
         {std::pair{6, ""}, {7, "+1 kolejny"}, {10, "+4 kolejne"}, {11, "+5 kolejnych"}}) {
        SendStore::Job job;
        job.items.resize(rows);
        // Replaces all jobs on each pass, so row counts do not add up between cases.
        SendStore::shared().setJobs({{QUuid::createUuid(), job}});
        EXPECT_EQ(card.rows()->count(), 6);
        EXPECT_EQ(card.overflowText(), overflow);
    }
    SendStore::shared().setJobs({});
}

}  // namespace
