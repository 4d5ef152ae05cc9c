/*
 * Checks the models behind the writers' tools, pad and ear bar, and the QML views drawn from them.
 * Most tests leave the polling out: they hand counts, selections and the mode straight to the
 * shared bridge, or put text on the fake clipboard, and then read what the models make of it.
 * Choices such as the tool, the goal or the tax rate travel through Settings, so a value set there
 * shows in a model already built. The view tests find items by name and check that they are
 * visible, fit their room and follow the same state.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QMimeData>

#include "companions/writers/CountPanelModel.h"
#include "companions/writers/FormulasPanelModel.h"
#include "companions/writers/PercentPanelModel.h"
#include "companions/writers/SessionPanelModel.h"
#include "companions/writers/SheetStatsPanelModel.h"
#include "companions/writers/TalkPanelModel.h"
#include "companions/writers/TalkTimer.h"
#include "companions/writers/WriterPadModel.h"
#include "companions/writers/WritersBridge.h"
#include "companions/writers/WritersEarBarModel.h"
#include "companions/writers/WritersToolsModel.h"
#include "core/NotchState.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/LaidOutTexts.h"
#include "support/QtPrinters.h"
#include "support/ViewHarness.h"

namespace {

using Mode = WritersBridge::Mode;

WritersBridge& bridge() {
    return WritersBridge::shared();
}

void copyText(FakePlatform& platform, const QString& text) {
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    platform.pasteboard.write(std::move(data));
}

// Gives an empty string when the clipboard holds nothing, so a failed copy shows as a mismatch
// instead of a null access.
QString copiedText(const FakePlatform& platform) {
    return platform.pasteboard.current() ? platform.pasteboard.current()->text() : QString();
}

// Takes one field from each row. A row without the field gives an empty string and keeps its
// place, so a missing value shows up in the comparison.
QStringList ids(const QVariantList& list, const char* key = "id") {
    QStringList out;
    for (const QVariant& item : list) out.append(item.toMap().value(key).toString());
    return out;
}

// A broken entry costs only itself, and the others are still read. "docs=a=b" is dropped for its
// second equals sign, an empty key or value drops the pair, and of two entries for one kind the
// later wins.
TEST(WritersToolsTest, StoredPairsAreReadLeniently) {
    const struct {
        const char* text;
        QHash<QString, QString> pairs;
    } cases[] = {
        {"", {}},
        {"docs=dictionary,sheets=percent", {{"docs", "dictionary"}, {"sheets", "percent"}}},
        {"docs=session,,sheets=percent", {{"docs", "session"}, {"sheets", "percent"}}},
        {"docs,slides=talk", {{"slides", "talk"}}},
        {"docs=a=b,pdf=pdf", {{"pdf", "pdf"}}},
        {"=count,docs=,sheets=stats", {{"sheets", "stats"}}},
        {"docs=ai,docs=session", {{"docs", "session"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WritersToolsModel::storedTools(c.text), c.pairs) << c.text;
}

// A stored tool counts only if that kind of document offers it. "slides=pdf" names a real tool,
// but one that slides lack, so their first tool is shown, just as for an unknown name.
TEST(WritersToolsTest, EachKindShowsItsStoredToolOrItsFirst) {
    const struct {
        Mode mode;
        const char* stored;
        const char* shown;
    } cases[] = {
        {Mode::Docs, "", "count"},
        {Mode::Sheets, "", "stats"},
        {Mode::Slides, "", "talk"},
        {Mode::Pdf, "", "pdf"},
        {Mode::Docs, "docs=ai", "ai"},
        {Mode::Sheets, "docs=ai", "stats"},
        {Mode::Slides, "slides=pdf", "talk"},
        {Mode::Docs, "docs=nonsense", "count"},
        {Mode::Pdf, "docs=ai,pdf=time", "time"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WritersToolsModel::currentTool(c.mode, c.stored), c.shown)
            << WritersBridge::rawName(c.mode).toStdString() << " " << c.stored;
}

TEST(WritersToolsTest, ChoosingKeepsTheOtherKindsChoicesAndFollowsTheMode) {
    FakePlatform platform;
    // The key "extra" belongs to no kind of document. It is there to show that a later choice does
    // not throw away entries it does not know.
    Settings::writersTools.set("docs=ai,extra=thing");
    WritersToolsModel tools;
    EXPECT_EQ(ids(tools.tools(), "raw"),
              QStringList({"count", "session", "dictionary", "ai", "time"}));
    EXPECT_EQ(tools.shown(), "ai");
    // Index 3 is "ai" in the list above: the stored choice is also the row marked as selected.
    EXPECT_TRUE(tools.tools().at(3).toMap().value("selected").toBool());

    bridge().setMode(Mode::Sheets);
    EXPECT_EQ(ids(tools.tools(), "raw"), QStringList({"stats", "formulas", "percent", "time"}));
    EXPECT_EQ(tools.shown(), "stats");
    EXPECT_TRUE(tools.tools().at(0).toMap().value("selected").toBool());
    // Written under the key of the current mode, here "sheets", beside the pairs already stored.
    tools.choose("percent");
    // Compared after parsing, so the order in which the pairs are written does not matter.
    EXPECT_EQ(WritersToolsModel::storedTools(Settings::writersTools.value()),
              (QHash<QString, QString>{{"docs", "ai"}, {"extra", "thing"}, {"sheets", "percent"}}));
    EXPECT_EQ(tools.shown(), "percent");
    bridge().setMode(Mode::Docs);
    EXPECT_EQ(tools.shown(), "ai") << "each kind returns to its own choice";
}

TEST(WritersToolsTest, WordBadgeOnlyForATextDocumentWithACount) {
    FakePlatform platform;
    WritersToolsModel tools;
    // Without a count the badge is an invalid value rather than 0, which would claim an empty
    // document.
    EXPECT_FALSE(tools.wordBadge().isValid());
    // The first value is the document's count, the second the selection's. The three numbers take
    // the three Polish forms: 1 alone, endings such as 4, and the rest, such as 1205.
    bridge().applyCounts({1204, std::nullopt});
    EXPECT_EQ(tools.wordBadge(), 1204);
    EXPECT_EQ(tools.wordBadgeUnit(), "słowa");
    bridge().applyCounts({1, std::nullopt});
    EXPECT_EQ(tools.wordBadgeUnit(), "słowo");
    bridge().applyCounts({1205, std::nullopt});
    EXPECT_EQ(tools.wordBadgeUnit(), "słów");
    // The count of 1205 is still in place, so it is the kind of document alone that hides the
    // badge.
    for (const Mode mode : {Mode::Sheets, Mode::Slides, Mode::Pdf}) {
        bridge().setMode(mode);
        EXPECT_FALSE(tools.wordBadge().isValid()) << WritersBridge::rawName(mode).toStdString();
    }
}

// The page is limited when it is read and not when it is stored. Page 1 does not exist for a PDF,
// yet it is there again on the return to a text document.
TEST(WriterPadTest, StoredPageIsBroughtWithinTheKindsPages) {
    FakePlatform platform;
    WriterPadModel pad;
    Settings::writersPadPage.set(1);
    EXPECT_EQ(pad.pageCount(), 2);
    EXPECT_EQ(pad.pageTitle(), "Dokument");
    bridge().setMode(Mode::Pdf);
    EXPECT_EQ(pad.pageCount(), 1);
    EXPECT_EQ(pad.page(), 0);
    EXPECT_EQ(pad.pageTitle(), "PDF");
    bridge().setMode(Mode::Docs);
    EXPECT_EQ(pad.page(), 1) << "the stored page was kept";
    // A page below the range leads to the first one, so a damaged setting cannot leave the pad
    // without keys.
    Settings::writersPadPage.set(-3);
    EXPECT_EQ(pad.pageTitle(), "Formatowanie");
    EXPECT_EQ(pad.actions().size(), 8);
    EXPECT_FALSE(pad.running());
}

// Each key's title is drawn at the size of its neighbours on every page of
// the pad as wide as the tab gives it: a long word sets its letters closer
// rather than shrink, a title of several words takes a second line.
TEST(WriterPadTest, EveryTitleFitsWholeAtTheSizeOfItsNeighbours) {
    FakePlatform platform;
    ViewHarness view("WriterPad.qml", {262, 130});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    for (const Mode mode : {Mode::Docs, Mode::Sheets, Mode::Slides, Mode::Pdf}) {
        bridge().setMode(mode);
        WriterPadModel pad;
        for (int page = 0; page < pad.pageCount(); ++page) {
            // The view takes its page from this setting, as the pad model does, so the two stay on
            // the same page throughout the loop.
            Settings::writersPadPage.set(page);
            // Positions, widths and wrapping are settled only by a layout pass. Without it the
            // titles could be measured in their state for the page before.
            layOut(view.root());
            // Keeps the visible titles only: items that exist but are not shown would spoil both
            // the number of eight and the measurements.
            QList<QQuickItem*> titles;
            for (QQuickItem* title : view.findAll("keyTitle"))
                if (title->isVisible()) titles << title;
            ASSERT_EQ(titles.size(), 8) << pad.pageTitle().toStdString();
            for (const QQuickItem* title : titles) {
                const QString text = title->property("text").toString();
                const QFont font = title->property("font").value<QFont>();
                const std::string where = (pad.pageTitle() + ": " + text).toStdString();
                EXPECT_EQ(font.pixelSize(), 9) << where;
                EXPECT_FALSE(title->property("truncated").toBool()) << where;
                // On one line it fits without shrinking; on two it wraps at a space.
                if (title->property("wrapMode").toInt() == 0)
                    EXPECT_LE(QFontMetricsF(font).horizontalAdvance(text), title->width()) << where;
                else
                    EXPECT_LE(title->property("lineCount").toInt(), 2) << where;
                // Closer letters are allowed down to this value, which bounds how far a long word
                // may be squeezed in place of a smaller font.
                EXPECT_GE(font.letterSpacing(), -0.6) << where;
            }
        }
    }
    bridge().setMode(Mode::Docs);
}

// The side with more commands sets the width: 132 with four on the left, 98 with three on both.
// What the bar ends in depends on the kind too, and sheets and PDFs end in nothing.
TEST(WritersEarBarTest, SidesAndTheTrailingViewFollowTheKind) {
    FakePlatform platform;
    WritersEarBarModel bar;
    const struct {
        Mode mode;
        qsizetype left, right;
        double width;
        const char* trailing;
    } cases[] = {
        {Mode::Docs, 4, 2, 132, "words"},
        {Mode::Slides, 4, 2, 132, "talk"},
        {Mode::Sheets, 3, 3, 98, ""},
        {Mode::Pdf, 3, 3, 98, ""},
    };
    for (const auto& c : cases) {
        bridge().setMode(c.mode);
        const char* name = c.trailing;
        EXPECT_EQ(bar.left().size(), c.left) << name;
        EXPECT_EQ(bar.right().size(), c.right) << name;
        EXPECT_EQ(bar.earWidth(), c.width) << name;
        EXPECT_EQ(bar.trailing(), c.trailing);
    }
    bridge().setMode(Mode::Sheets);
    EXPECT_EQ(ids(bar.left()), QStringList({"wr.undo", "wr.copy", "wr.paste"}));
    EXPECT_EQ(ids(bar.right()), QStringList({"wr.bold", "wr.find", "wr.save"}));
}

// Three sources in order of preference: the application's own count of the selection, then the
// words counted in the selected text, then the document's total. A dash stands for having none of
// them.
TEST(WritersEarBarTest, WordsPreferTheSelectionOverTheDocument) {
    FakePlatform platform;
    WritersEarBarModel bar;
    EXPECT_EQ(bar.wordsText(), "–");
    EXPECT_EQ(bar.wordsSource(), "");
    EXPECT_EQ(bar.wordsTip(), "");
    bridge().applyCounts({3200, std::nullopt});
    EXPECT_EQ(bar.wordsText(), "3200") << "no grouping";
    EXPECT_EQ(bar.wordsSource(), "document");
    EXPECT_EQ(bar.wordsTip(), "Słowa w całym dokumencie");
    bridge().applySelection("one two three");
    EXPECT_EQ(bar.wordsText(), "3");
    EXPECT_EQ(bar.wordsSource(), "selection");
    // The selected text still has three words, but the application says 2, and its number is the
    // one shown.
    bridge().applyCounts({std::nullopt, 2});
    EXPECT_EQ(bar.wordsText(), "2") << "the application's own selection count first";
    EXPECT_EQ(bar.wordsTip(), "Słowa w zaznaczeniu");
}

TEST(CountPanelTest, LinesWithoutStatisticsAndTheReadingTime) {
    FakePlatform platform;
    CountPanelModel count;
    EXPECT_EQ(count.title(), "Licznik słów");
    EXPECT_FALSE(count.hasStats());
    // No document count is given, so that line is empty while the selection's line is there.
    bridge().applyCounts({std::nullopt, 120});
    EXPECT_EQ(count.selectionLine(), "Zaznaczenie: 120 słów");
    EXPECT_EQ(count.documentLine(), "");
    // A read that gave up says so where the count would be.
    bridge().applyCounts({std::nullopt, std::nullopt, true});
    EXPECT_EQ(count.documentLine(), "Cały dokument: nie odczytano, okno jest zbyt duże");
    EXPECT_EQ(count.selectionLine(), "Zaznaczenie: 120 słów");

    // Reading goes at 200 words a minute: 300 words give 1.5 and 1000 give 5.0. For no words the
    // line shows 0.1, the least it gives.
    const struct {
        int words;
        const char* reading;
    } cases[] = {{0, "Czytanie: ok. 0.1 min"},
                 {300, "Czytanie: ok. 1.5 min"},
                 {1000, "Czytanie: ok. 5.0 min"}};
    for (const auto& c : cases) {
        // For 0 words a lone ellipsis is copied: the clipboard does hold text, but no word, so
        // this is a count of 0 and not an empty clipboard.
        copyText(platform, c.words ? QString("słowo ").repeated(c.words) : QString("…"));
        count.countClipboard();
        EXPECT_EQ(count.title(), "Schowek");
        EXPECT_EQ(count.words(), c.words);
        EXPECT_EQ(count.readingTime(), c.reading);
    }
    // A new selection takes over from the clipboard statistics, and the title names the new
    // source.
    bridge().applySelection("zaznaczony tekst");
    EXPECT_EQ(count.title(), "Zaznaczenie");
}

// Every count of the panel takes the form of "słowo" its number asks for.
TEST(CountPanelTest, CountsNameTheirWordsInTheRightForm) {
    FakePlatform platform;
    CountPanelModel count;
    // 22 and 12 both end in 2 but take different forms, as numbers ending in 12 to 14 are an
    // exception. 1204 shows that the last digits decide and not the size of the number.
    const struct {
        int selection, document;
        const char *selectionLine, *documentLine;
    } lines[] = {{1, 22, "Zaznaczenie: 1 słowo", "Cały dokument: 22 słowa"},
                 {3, 12, "Zaznaczenie: 3 słowa", "Cały dokument: 12 słów"},
                 {5, 1204, "Zaznaczenie: 5 słów", "Cały dokument: 1204 słowa"}};
    for (const auto& c : lines) {
        // The document comes first in the counts, the other way round from the order of the
        // table's columns.
        bridge().applyCounts({c.document, c.selection});
        EXPECT_EQ(count.selectionLine(), c.selectionLine);
        EXPECT_EQ(count.documentLine(), c.documentLine);
    }
    const struct {
        const char* text;
        const char* unit;
    } counted[] = {{"jedno", "słowo"}, {"dwa słowa", "słowa"}, {"a b c d e", "słów"}};
    for (const auto& c : counted) {
        copyText(platform, c.text);
        count.countClipboard();
        EXPECT_EQ(count.wordsUnit(), c.unit) << c.text;
    }
}

TEST(CountPanelTest, LimitsCompareTheCharactersWithTheirEdgeWithin) {
    FakePlatform platform;
    CountPanelModel count;
    // Copies that many letters and lets the panel count them, so the limits are checked by way of
    // the clipboard and not with a number handed in.
    const auto limitsFor = [&](int characters) {
        copyText(platform, QString(characters, u'a'));
        count.countClipboard();
        return count.limits();
    };
    // One character above the limit of the first row, 280. Its fraction stops at 1.0, while the
    // last row, far from full, shows the plain quotient 281 / 2200.
    QVariantList rows = limitsFor(281);
    EXPECT_EQ(ids(rows, "name"), QStringList({"X", "SMS", "Meta", "Instagram"}));
    EXPECT_EQ(ids(rows, "text"), QStringList({"281/280", "281/160", "281/160", "281/2200"}));
    EXPECT_TRUE(rows.at(0).toMap().value("over").toBool());
    EXPECT_EQ(rows.at(0).toMap().value("fraction").toDouble(), 1.0);
    EXPECT_FALSE(rows.at(3).toMap().value("over").toBool());
    EXPECT_DOUBLE_EQ(rows.at(3).toMap().value("fraction").toDouble(), 281.0 / 2200);
    rows = limitsFor(160);
    EXPECT_FALSE(rows.at(1).toMap().value("over").toBool()) << "a count at its limit is within";
    EXPECT_EQ(rows.at(1).toMap().value("fraction").toDouble(), 1.0);
}

// Gives each test a session already 12 minutes and 50 seconds old that began at 1200 words. The
// platform is declared before the model, so it is there first and goes last.
class SessionPanelTest : public testing::Test {
protected:
    SessionPanelTest() {
        // The count has to be in place before the start, which takes it as the number to measure
        // from.
        bridge().applyCounts({1200, std::nullopt});
        session.start();
        // 770 seconds are shown as 12 minutes: the time is cut to whole minutes, not rounded.
        platform.clock.advance(12 * 60 + 50);
    }
    FakePlatform platform;
    SessionPanelModel session;
};

TEST_F(SessionPanelTest, RingStatusAndButtonFollowTheWordsWritten) {
    EXPECT_TRUE(session.running());
    // Written words are the count less 1200, and progress is that over a goal of 500: 1450 gives
    // 250 and 0.5. Beyond the goal progress stays at 1.0 while the words go on, and a count below
    // the start gives 0.
    const struct {
        qint64 count;
        qint64 written;
        double progress;
        bool reached;
        const char* status;
    } cases[] = {
        {1450, 250, 0.5, false, "12 min · zostało 250 słów"},
        {1700, 500, 1.0, true, "Cel osiągnięty! 🎉"},
        {1900, 700, 1.0, true, "Cel osiągnięty! 🎉"},
        {1100, 0, 0.0, false, "12 min · zostało 500 słów"},
        {1698, 498, 0.996, false, "12 min · zostały 2 słowa"},
        {1699, 499, 0.998, false, "12 min · zostało 1 słowo"},
    };
    for (const auto& c : cases) {
        bridge().applyCounts({c.count, std::nullopt});
        EXPECT_EQ(session.written(), c.written) << c.count;
        EXPECT_EQ(session.progress(), c.progress) << c.count;
        EXPECT_EQ(session.reached(), c.reached) << c.count;
        EXPECT_EQ(session.statusText(), c.status);
    }
    bridge().applyCounts({1450, std::nullopt});
    // The new goal applies to the session under way: of 1000 words 250 are written, which leaves
    // 750 and a progress of 0.25.
    session.chooseGoal(1000);
    EXPECT_EQ(Settings::writersGoal.value(), 1000);
    EXPECT_EQ(session.statusText(), "12 min · zostało 750 słów");
    EXPECT_TRUE(session.goals().at(2).toMap().value("selected").toBool());
    EXPECT_EQ(session.progress(), 0.25);

    // A goal of 0 gives a progress of 0 instead of a division by zero.
    Settings::writersGoal.set(0);
    EXPECT_EQ(session.progress(), 0);
    EXPECT_FALSE(session.reached()) << "an empty ring in the accent";
    EXPECT_EQ(session.statusText(), "Cel osiągnięty! 🎉");

    session.end();
    EXPECT_FALSE(session.running());
    EXPECT_EQ(session.written(), 0);
    EXPECT_EQ(session.statusText(), "Ustaw cel i zacznij sesję – liczę nowe słowa");
}

// Without a count there is no number to measure from. The time of the start is kept, hence the "0
// min", but the session is not shown as running.
TEST(SessionPanelNoCountTest, AnEditorWithoutACountRecordsOnlyTheStart) {
    FakePlatform platform;
    SessionPanelModel session;
    EXPECT_TRUE(session.countMissing());
    session.start();
    EXPECT_FALSE(session.running()) << "the button still offers a start";
    EXPECT_EQ(session.statusText(), "0 min · zostało 500 słów");
    EXPECT_EQ(session.written(), 0);
}

TEST(SheetStatsPanelTest, CountsTheCopiedCellsAndCopiesAValue) {
    FakePlatform platform;
    // Copied before the model is made, as the panel counts the clipboard on its own when it is
    // created. The empty cell between the two tabs is left out, so 60 over three cells gives a
    // mean of 20.
    copyText(platform, "10\t20\t\t30\n");
    SheetStatsPanelModel sheet;
    EXPECT_EQ(ids(sheet.tiles(), "title"),
              QStringList({"Suma", "Średnia", "Mediana", "Min", "Max"}));
    EXPECT_EQ(ids(sheet.tiles(), "value"), QStringList({"60", "20", "20", "10", "30"}));
    EXPECT_EQ(sheet.countText(), "3 / 3");

    // Semicolons separate cells as well. The "x" counts as a cell but not as a number, hence 3 of
    // 4, and the median is that of 1, 2 and 4.
    copyText(platform, "1;2;x;4");
    sheet.countClipboard();
    EXPECT_EQ(sheet.countText(), "3 / 4");
    EXPECT_EQ(sheet.tiles().at(2).toMap().value("value"), "2");

    // The text is copied as it is given, with its decimal comma, and is remembered as the value
    // just copied.
    sheet.copyValue("2,333");
    EXPECT_EQ(copiedText(platform), "2,333");
    EXPECT_EQ(sheet.copied(), "2,333");

    platform.pasteboard.contents.reset();
    sheet.countClipboard();
    EXPECT_EQ(sheet.countText(), "3 / 4") << "an empty clipboard changes nothing";

    // Unlike an empty clipboard, text without a number does replace the result: both cells are
    // counted, none is numeric, and the tiles go away.
    copyText(platform, "a\tb");
    sheet.countClipboard();
    EXPECT_TRUE(sheet.tiles().isEmpty());
    EXPECT_EQ(sheet.countText(), "0 / 2");
}

// Shown again after the notch was closed, the panel counts what was copied
// meanwhile.
TEST(SheetStatsPanelTest, CountsAgainEachTimeItComesOnScreen) {
    FakePlatform platform;
    copyText(platform, "1\t2");
    ViewHarness view("SheetStatsPanel.qml", {400, 120});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    // Looks the text up anew on each call, so the same check can be made before, during and after
    // hiding the panel.
    const auto count = [&view] { return view.find("count")->property("text").toString(); };
    EXPECT_EQ(count(), "2 / 2");
    view.root()->setVisible(false);
    // Four cells, since a line break separates them as a tab does.
    copyText(platform, "1\t2\t3\n4");
    EXPECT_EQ(count(), "2 / 2") << "out of sight, nothing is read";
    view.root()->setVisible(true);
    EXPECT_EQ(count(), "4 / 4");
}

TEST(FormulasPanelTest, TwelveFormulasAndACopy) {
    FakePlatform platform;
    FormulasPanelModel formulas;
    EXPECT_EQ(formulas.formulas().size(), 12);
    EXPECT_EQ(formulas.formulas().at(6).toMap().value("formula"), R"(=SUMIF(A:A,"Tak",B:B))");
    formulas.copyFormula(R"(=SUMIF(A:A,"Tak",B:B))");
    EXPECT_EQ(copiedText(platform), R"(=SUMIF(A:A,"Tak",B:B))");
    EXPECT_EQ(formulas.copied(), R"(=SUMIF(A:A,"Tak",B:B))");
}

// The rows come from an amount of 1000 at 23%: 1230.00 with the tax added, 813.01 as 1000 / 1.23,
// and 230.00 for the tax itself.
TEST(PercentPanelTest, VatRowsChangeLineAndRateChips) {
    FakePlatform platform;
    PercentPanelModel percent;
    EXPECT_EQ(ids(PercentPanelModel::vatRows(), "value"),
              QStringList({"1230.00", "813.01", "230.00"}));
    // From 80 to 100 is a rise of 20, a quarter of 80. The explanation states the same pair as a
    // share, with 100 as 125% of 80.
    EXPECT_EQ(PercentPanelModel::changeLine(), "+25.00%");
    EXPECT_TRUE(PercentPanelModel::changeUp());
    EXPECT_EQ(PercentPanelModel::explanation(), "100 to 125% z 80");

    // At a rate of 0 adding the tax and taking it out both leave the amount as it was, and the tax
    // is 0.00.
    percent.chooseRate(0);
    EXPECT_EQ(Settings::officeVat.value(), 0);
    EXPECT_EQ(ids(PercentPanelModel::vatRows(), "value"),
              QStringList({"1000.00", "1000.00", "0.00"}));
    EXPECT_EQ(ids(PercentPanelModel::rates(), "label"), QStringList({"23%", "8%", "5%", "0%"}));
    EXPECT_TRUE(PercentPanelModel::rates().at(3).toMap().value("selected").toBool());

    percent.setFromText("100");
    percent.setToText("80");
    EXPECT_EQ(Settings::officeTo.value(), "80");
    EXPECT_EQ(PercentPanelModel::changeLine(), "-20.00%");
    EXPECT_FALSE(PercentPanelModel::changeUp());
    // Text that is no number counts as 0, so from 80 the change is -100%. The explanation still
    // repeats what was typed.
    percent.setToText("abc");
    percent.setFromText("80");
    EXPECT_EQ(PercentPanelModel::changeLine(), "-100.00%");
    EXPECT_EQ(PercentPanelModel::explanation(), "abc to 0% z 80");

    // Taking out a tax of -100% would divide by zero, so that row says there is no result. Just
    // the second row is looked at here.
    Settings::officeVat.set(-100);
    EXPECT_EQ(PercentPanelModel::vatRows().at(1).toMap().value("value"), "brak przy −100%");
    percent.copyResult("1230.00");
    EXPECT_EQ(copiedText(platform), "1230.00");
}

TEST(TalkPanelTest, RemainingTimeTonesAndTheSpeechEstimate) {
    FakePlatform platform;
    TalkPanelModel talk;
    EXPECT_EQ(talk.remainingText(), "10:00");
    EXPECT_EQ(talk.tone(), "standing");
    talk.toggle();
    // 541 of the 600 seconds are gone. With 59 left the tone changes to the ending one.
    platform.clock.advance(9 * 60 + 1);
    EXPECT_EQ(talk.remainingText(), "0:59");
    EXPECT_EQ(talk.tone(), "ending");
    // The clock goes on past the end: 631 seconds against 600 leave 31 over, shown with a minus
    // sign.
    platform.clock.advance(90);
    EXPECT_EQ(talk.remainingText(), "−0:31");
    EXPECT_EQ(talk.tone(), "over");
    talk.reset();
    EXPECT_EQ(talk.remainingText(), "10:00");
    EXPECT_FALSE(talk.running());

    talk.toggle();
    platform.clock.advance(6 * 60);
    // Choosing a length keeps the time already spent, so six minutes against a talk of five put
    // the speaker a minute over at once.
    talk.chooseMinutes(5);
    EXPECT_EQ(talk.remainingText(), "−1:00");
    EXPECT_TRUE(talk.choices().at(0).toMap().value("selected").toBool());
    talk.reset();

    // Nothing is shown until a count is asked for. Asked for on an empty clipboard, it does
    // answer, with 0 words.
    EXPECT_EQ(talk.speech(), "");
    talk.countClipboard();
    EXPECT_EQ(talk.speech(), "0 słów ≈ 0 s") << "no text on the clipboard";
    copyText(platform, QString("słowo ").repeated(200));
    talk.countClipboard();
    // Speaking is reckoned slower than reading: the 200 words that take 1.5 minutes here are one
    // minute's worth in the count panel.
    EXPECT_EQ(talk.speech(), "200 słów ≈ 1.5 min");
}

TEST(TalkPanelTest, PrompterButtonOnlyWhileThePrompterTabShows) {
    FakePlatform platform;
    NotchState state{NotchState::Geometry{QSizeF(185, 32), true}};
    EXPECT_TRUE(TalkPanelModel::prompterShown());
    Settings::hiddenTabs.set("prompter");
    EXPECT_FALSE(TalkPanelModel::prompterShown());
    // Opening goes through the notch state alone and works even with the tab hidden; hiding the
    // button is up to the view that asks whether to show it.
    TalkPanelModel::openPrompter(&state);
    EXPECT_EQ(state.tab(), NotchTab::Tab::Prompter);
}

TEST(WritersViewTest, EveryToolOfEveryKindShowsItsPanel) {
    FakePlatform platform;
    // Declared before the view, which is given a pointer to it, so that it is destroyed after the
    // view.
    NotchState state{NotchState::Geometry{QSizeF(185, 32), true}};
    ViewHarness view("WritersView.qml", {760, 152}, {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    // Pairs a tool with an item found in its panel. The item being shown proves that the panel was
    // loaded and not merely that its chip was pressed.
    const struct {
        Mode mode;
        const char* tool;
        const char* item;
    } cases[] = {
        {Mode::Docs, "count", "limits"},     {Mode::Docs, "session", "ring"},
        {Mode::Sheets, "stats", "caption"},  {Mode::Sheets, "formulas", "formula-SUM"},
        {Mode::Sheets, "percent", "change"}, {Mode::Slides, "talk", "remaining"},
        {Mode::Slides, "count", "limits"},   {Mode::Pdf, "time", "tool"},
    };
    for (const auto& c : cases) {
        // Set before the chip is looked up, as the chips on offer depend on the kind of document.
        bridge().setMode(c.mode);
        QQuickItem* chip = view.find(QString("tool-") + c.tool);
        ASSERT_NE(chip, nullptr) << c.tool;
        // Emits the chip's signal by name, which runs its handler without a mouse event or a
        // position to aim at.
        QMetaObject::invokeMethod(chip, "clicked");
        EXPECT_EQ(view.countShown(c.item), 1) << c.tool;
        EXPECT_TRUE(view.errors().isEmpty()) << c.tool << view.errors().toStdString();
    }
    // The loop ends with a PDF, a kind without a badge. Going back to a text document with a count
    // brings it out again.
    EXPECT_FALSE(view.find("wordBadge")->isVisible());
    bridge().setMode(Mode::Docs);
    bridge().applyCounts({1204, std::nullopt});
    EXPECT_TRUE(view.find("wordBadge")->isVisible());
    EXPECT_EQ(view.find("wordBadgeCount")->property("text"), "1204");
}

TEST(CountPanelViewTest, EverythingStaysWithinTheWritersToolArea) {
    FakePlatform platform;
    // The room the open notch leaves the writers' tools beside the pad.
    const QSize area(418, 124);
    ViewHarness view("CountPanel.qml", area);
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    bridge().applyCounts({16, std::nullopt});
    // Right edges are compared in scene coordinates, because the items lie in different parents
    // and their own x values cannot be set against each other.
    const auto right = [](const QQuickItem* item) {
        return item->mapRectToScene(item->boundingRect()).right();
    };
    EXPECT_LE(right(view.find("limits")), area.width()) << "the limits column is cut off";
    const QQuickItem* counts = view.find("counts");
    for (const char* button : {"countSelection", "countClipboard", "refresh"}) {
        const QQuickItem* chip = view.find(button);
        // A chip pressed to almost no width would still lie within the area, so its width is
        // checked as well as its edge.
        EXPECT_GT(chip->width(), 20) << button;
        EXPECT_LE(right(chip), area.width()) << button;
    }
    EXPECT_LE(right(view.find("documentLine")), right(counts));
}

TEST(WritersViewTest, CompactFormWithoutACutOutIsOneRowOfTheEarCommands) {
    FakePlatform platform;
    NotchState state{NotchState::Geometry{QSizeF(120, 7), false}};
    state.setTab(NotchTab::Tab::Writers);
    const QRectF panel(0, 0, 420, 40);
    ViewHarness view("WritersView.qml", panel.size().toSize(),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    EXPECT_TRUE(view.find("fullTab")->isVisible());

    state.setEditorsMini(true);
    // Guards the premise of the test: without a cut-out the mini setting does not put the notch in
    // mini mode, and the view itself has to change to its low form.
    ASSERT_FALSE(state.isMiniMode()) << "no cut-out: the notch gives the tab 420 x 40";
    EXPECT_FALSE(view.find("fullTab")->isVisible()) << "the full tab would be cut off";
    // An item that is not shown gives a null rectangle. No panel contains one, so the checks for
    // presence fail on it, and isNull serves as the check for absence.
    const auto shownAt = [&](const QString& name) {
        const QQuickItem* item = shownItem(view, name);
        return item ? sceneRect(item) : QRectF();
    };
    // Both sides of the ear bar in one row of whole tiles, then what the
    // right side ends in, then the hint at the far end.
    const struct {
        Mode mode;
        const char* trailing;
    } modes[] = {{Mode::Docs, "earWords"},
                 {Mode::Sheets, nullptr},
                 {Mode::Slides, "earTalk"},
                 {Mode::Pdf, nullptr}};
    for (const auto& [mode, trailing] : modes) {
        bridge().setMode(mode);
        WritersEarBarModel ear;
        // Left side first and then right, the order in which the single row is expected to place
        // them.
        const QStringList commands = ids(ear.left() + ear.right());
        ASSERT_EQ(commands.size(), 6) << int(mode);
        // Moves along with the right edge of the item just checked. Comparing the next left edge
        // with it proves both the order and that nothing overlaps.
        double lastRight = 0;
        for (const QString& id : commands) {
            const QString key = "key-" + id;
            const QRectF tile = shownAt(key);
            EXPECT_EQ(tile.size(), QSizeF(38, 28)) << key.toStdString();
            EXPECT_TRUE(panel.contains(tile)) << key.toStdString();
            EXPECT_GE(tile.left(), lastRight) << "tiles overlap at " << key.toStdString();
            lastRight = tile.right();
        }
        // Looks at both possible endings in every mode, so that the wrong one turning up is
        // noticed as well as the right one missing.
        for (const char* other : {"earWords", "earTalk"}) {
            const QRectF item = shownAt(other);
            if (trailing && QString(other) == trailing) {
                EXPECT_TRUE(panel.contains(item)) << other;
                EXPECT_GE(item.left(), lastRight) << other;
                lastRight = item.right();
            } else {
                EXPECT_TRUE(item.isNull()) << other << " in mode " << int(mode);
            }
        }
        const QRectF hint = shownAt("expandHint");
        EXPECT_TRUE(panel.contains(hint)) << int(mode);
        EXPECT_GE(hint.left(), lastRight) << int(mode);
        // The two-sided bar with its gap must not be used here, since there is no cut-out to go
        // around.
        EXPECT_EQ(view.countShown("leftEar"), 0) << "no room kept for a cut-out";
    }
    bridge().setMode(Mode::Docs);

    state.setEditorsMini(false);
    EXPECT_TRUE(view.find("fullTab")->isVisible());
}

TEST(WritersViewTest, TheCountToolFitsTheOpenTab) {
    FakePlatform platform;
    NotchState state{NotchState::Geometry{QSizeF(120, 7), false}};
    state.setTab(NotchTab::Tab::Writers);
    ViewHarness view("WritersView.qml", kCompanionTab,
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    QMetaObject::invokeMethod(view.find("tool-count"), "clicked");
    const QRectF tab(QPointF(0, 0), kCompanionTab);
    // Wide numbers are chosen on purpose, as text that fits with short ones may be cut off or run
    // into its neighbour with these.
    bridge().applyCounts({12345, 1234});
    expectTextsWholeAndApart(view.find("tool"), tab, "before a count");
    // Three words repeated 4000 times give 12000, so the statistics that now appear have long
    // numbers as well.
    bridge().applySelection(QString("Zdanie ma słowa. ").repeated(4000));
    // Makes sure the statistics are on screen, as otherwise the second check would measure the
    // same layout as the first.
    ASSERT_EQ(view.countShown("words"), 1);
    expectTextsWholeAndApart(view.find("tool"), tab, "with the statistics");
}

TEST(WritersEarBarViewTest, SlidesEndInTheStopwatchAndDocsInTheWords) {
    FakePlatform platform;
    ViewHarness view("WritersEarBar.qml", {600, 40}, {{"cutout", 200}});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    EXPECT_TRUE(view.find("earWords")->isVisible());
    EXPECT_EQ(view.find("earWords")->property("text"), "–");
    bridge().setMode(Mode::Slides);
    EXPECT_FALSE(view.find("earWords")->isVisible());
    QQuickItem* talk = view.find("earTalk");
    ASSERT_TRUE(talk->isVisible());
    EXPECT_EQ(talk->property("text"), "10:00");
    EXPECT_EQ(view.find("rightEar")->width(), 132);

    // The stopwatch is one shared object, so starting it here shows in the view without the view
    // being touched.
    TalkTimer& stopwatch = TalkTimer::shared();
    stopwatch.toggle();
    platform.clock.advance(1);
    EXPECT_EQ(talk->property("text"), "9:59");
    bridge().setMode(Mode::Docs);
    // Connected after the view has gone back to the words, so the beats counted are those sent
    // while the stopwatch is out of sight.
    int beats = 0;
    QObject::connect(&stopwatch, &TalkTimer::changed, [&beats] { ++beats; });
    platform.clock.advance(89);
    EXPECT_EQ(beats, 0) << "no beat while no view shows the stopwatch";
    bridge().setMode(Mode::Slides);
    // The time left comes from the clock and not from the number of beats: 1 and 89 seconds make
    // 90, and 10:00 less that is 8:30.
    EXPECT_EQ(talk->property("text"), "8:30") << "the hidden time counted";
    stopwatch.reset();
}

}  // namespace
