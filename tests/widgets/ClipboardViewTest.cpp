/*
 * Checks how the clipboard history is shown, first through the list model alone, then through the
 * QML view in a window of fixed size. Copies reach the shared service by the fake pasteboard and a
 * poll, and the model gives each entry a row, newest first. Confirmations, repeated scrolls and
 * the retry of a failed index write follow the fake clock, so a test moves them by hand. Index
 * writes and mouse hover need the real event loop and are waited for.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "fakes/FakePlatform.h"
#include "platform/Paths.h"
#include "support/ClipboardPoll.h"
#include "support/EncodedImage.h"
#include "support/ViewHarness.h"
#include "widgets/ClipboardService.h"
#include "widgets/ClipboardViewModel.h"

namespace {

class ClipboardViewTest : public ::testing::Test {
protected:
    FakePlatform platform;
    ClipboardService& service = ClipboardService::shared();

    void copyText(const QString& text) {
        auto contents = std::make_unique<QMimeData>();
        contents->setText(text);
        platform.pasteboard.write(std::move(contents));
        EXPECT_TRUE(pollClipboard(service));
    }
    QString copyImageFile(const QString& name) {
        const QString path = platform.root.path() + "/" + name;
        QImage image(60, 30, QImage::Format_RGB32);
        image.fill(Qt::green);
        EXPECT_TRUE(image.save(path));
        auto contents = std::make_unique<QMimeData>();
        contents->setUrls({QUrl::fromLocalFile(path)});
        platform.pasteboard.write(std::move(contents));
        EXPECT_TRUE(pollClipboard(service));
        return path;
    }
    QStringList captions(const ClipboardViewModel& model) const {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.data(model.index(row), ClipboardViewModel::CaptionRole).toString();
        return out;
    }
};

TEST(ClipboardViewModelTest, PreviewIsTrimmedAndCut) {
    // Blanks go first and the cut comes second: a space and 401 letters still give 400, not 399.
    // The limit counts characters, not UTF-16 units. An emoji takes two units, so 400 of them fill
    // 800, and 399 letters plus one emoji make 400 characters in 401 units.
    const struct {
        QString text;
        QString preview;
    } cases[] = {
        {"  słowo \n", "słowo"},
        {"\tdwa\nwiersze ", "dwa\nwiersze"},
        {QString(1000, 'a'), QString(400, 'a')},
        {" " + QString(401, 'b'), QString(400, 'b')},
        // Emoji count as one character each and are never split.
        {QString("\U0001F600").repeated(401), QString("\U0001F600").repeated(400)},
        {QString(399, 'c') + QString("\U0001F600\U0001F600"),
         QString(399, 'c') + QString("\U0001F600")},
    };
    for (const auto& c : cases) EXPECT_EQ(ClipboardViewModel::previewText(c.text), c.preview);
}

TEST_F(ClipboardViewTest, ConfirmationMovesToTheLastClickedCardAndEndsAfterItsTime) {
    copyText("A");
    copyText("B");
    ClipboardViewModel model;
    const QString timeA = captions(model)[1];

    model.copyItem(1);  // A
    EXPECT_EQ(captions(model), (QStringList{captions(model)[0], "Skopiowano"}));
    platform.clock.advance(1);
    model.copyItem(0);  // B takes it over at once
    EXPECT_EQ(captions(model), (QStringList{"Skopiowano", timeA}));
    platform.clock.advance(0.5);  // A's reset is due and does nothing
    EXPECT_EQ(model.copiedID(), service.items()[0].id);
    // A was clicked at 0 and B at 1, each to be confirmed for 1.2 seconds. A's reset fell due at
    // 1.2, when B held the mark, so it changed nothing; now, at 2.2, B's own reset ends it.
    platform.clock.advance(0.7);
    EXPECT_EQ(model.copiedID(), std::nullopt);

    // The same card twice: the first click's time holds.
    model.copyItem(0);
    platform.clock.advance(1);
    model.copyItem(0);
    // 1.2 seconds after the first click: its reset finds the same card still marked and clears it,
    // though the second click is only 0.2 seconds old.
    platform.clock.advance(0.2);
    EXPECT_EQ(model.copiedID(), std::nullopt);

    // Copying back neither moves nor adds an entry, and the copy goes out untrimmed.
    copyText("  z odstępami  ");
    model.copyItem(0);
    EXPECT_TRUE(pollClipboard(service));
    EXPECT_EQ(platform.pasteboard.current()->text(), "  z odstępami  ");
    EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(ClipboardViewTest, StripScrollsToTheNewestCardNowAndOnceMore) {
    copyText("pierwszy");
    ClipboardViewModel model;
    QSignalSpy scrolls(&model, &ClipboardViewModel::scrollRequested);

    // Changes before the strip shows ask for nothing.
    copyText("drugi");
    platform.clock.advance(1);
    EXPECT_EQ(scrolls.count(), 0);

    model.stripAppeared();
    // Advancing by 0 runs what is due at once without moving the time, which gives the first
    // request. The repeat comes within the next 0.45 seconds.
    platform.clock.advance(0);
    EXPECT_EQ(scrolls.count(), 1);
    platform.clock.advance(0.45);
    ASSERT_EQ(scrolls.count(), 2);
    EXPECT_EQ(scrolls.at(1).at(0).toInt(), 0);

    // A new copy leads: it is scrolled to at once and again.
    scrolls.clear();
    copyText("trzeci");
    platform.clock.advance(0.5);
    EXPECT_EQ(scrolls.count(), 2);

    // Deleting the first card scrolls to the new first; a card gone by
    // then is not scrolled to.
    scrolls.clear();
    // Deleting "trzeci" asks for "drugi" at once, but "drugi" is deleted before the repeat, which
    // is then dropped. "pierwszy" gets both its requests, so the count is 1 + 2 = 3 instead of 4.
    model.deleteEntry(0);
    platform.clock.advance(0);
    model.deleteEntry(0);
    platform.clock.advance(0.5);
    EXPECT_EQ(scrolls.count(), 3);
    EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(ClipboardViewTest, RowsFollowTheHistoryOneByOne) {
    copyText("a");
    copyText("b");
    ClipboardViewModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    copyText("c");
    copyText("a");  // held: moves to the front as a new entry
    // One insertion for "c" and one for the new "a", whose old row is taken out. A reset would
    // make a view build all its cards again.
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(reset.count(), 0);
    QStringList previews;
    for (int row = 0; row < model.rowCount(); ++row)
        previews << model.data(model.index(row), ClipboardViewModel::PreviewRole).toString();
    EXPECT_EQ(previews, (QStringList{"a", "c", "b"}));

    QSignalSpy emptied(&model, &ClipboardViewModel::emptyChanged);
    model.clearHistory();
    EXPECT_TRUE(model.empty());
    EXPECT_EQ(emptied.count(), 1);
    // The index is saved in the background, so the file is read again until it holds the empty
    // list.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QFile index(platform.paths.applicationSupportDir() + "/clipboard-images.json");
            return index.open(QIODevice::ReadOnly) && index.readAll() == "[]";
        },
        5000));
}

TEST_F(ClipboardViewTest, DragCarriesTheTextOrTheFile) {
    copyText(" tekst ");
    const QString path = copyImageFile("obraz.png");
    auto contents = std::make_unique<QMimeData>();
    contents->setData("image/png", encodedImage({4, 4}, "PNG"));
    platform.pasteboard.write(std::move(contents));
    EXPECT_TRUE(pollClipboard(service));

    ClipboardViewModel model;
    auto role = [&](int row, int role) { return model.data(model.index(row), role); };
    // Row 0 is the image data, 1 the file, 2 the text. Image data has neither an address nor a
    // text to hand over, so it cannot be dragged.
    EXPECT_FALSE(role(0, ClipboardViewModel::DraggableRole).toBool());  // image data
    EXPECT_EQ(role(1, ClipboardViewModel::DragDataRole).toMap(),
              (QVariantMap{{"text/uri-list", QUrl::fromLocalFile(path).toString() + "\r\n"}}));
    EXPECT_EQ(role(2, ClipboardViewModel::DragDataRole).toMap(),
              (QVariantMap{{"text/plain", " tekst "}}));
}

TEST_F(ClipboardViewTest, EmptyHistoryShowsOnlyTheHint) {
    ViewHarness view("ClipboardView.qml", {500, 152});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    EXPECT_TRUE(view.find("emptyHint")->isVisible());
    // A null result means that the button and the strip do not exist at all here. The hint is
    // different: once there are entries it is still found, only hidden.
    EXPECT_EQ(view.find("clearButton"), nullptr);
    EXPECT_EQ(view.find("strip"), nullptr);
}

// The index cannot be written (a folder stands in its place): the widget says
// so under the cards, until a write succeeds.
TEST_F(ClipboardViewTest, AnUnwrittenIndexShowsItsProblemUnderTheCards) {
    // A folder at that path cannot be opened as a file for writing, so the save that follows the
    // copy below fails.
    ASSERT_TRUE(QDir().mkpath(ClipboardService::indexPath()));
    ViewHarness view("ClipboardView.qml", {700, 152});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    QQuickItem* problem = view.find("indexProblem");
    ASSERT_NE(problem, nullptr);
    EXPECT_FALSE(problem->isVisible());

    copyImageFile("zdjecie.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return problem->isVisible(); }, 5000));
    EXPECT_TRUE(problem->property("text").toString().startsWith(
        "Nie udało się zapisać listy obrazów schowka"));
    view.grab();  // laid out as the next frame would be
    QQuickItem* card = view.findAll("card").value(0);
    ASSERT_NE(card, nullptr);
    // Both rectangles are mapped to the root item, since positions inside different parents cannot
    // be compared directly.
    const QRectF onView = problem->mapRectToItem(view.root(), problem->boundingRect());
    EXPECT_GE(onView.top(), card->mapRectToItem(view.root(), card->boundingRect()).bottom());
    EXPECT_LE(onView.bottom(), view.root()->height());
    EXPECT_GT(card->height(), 80) << "the cards keep most of the height";

    ASSERT_TRUE(QDir(ClipboardService::indexPath()).removeRecursively());
    // The folder has to go first: moving the clock by the retry delay sets off the next write,
    // which then finds the path free. The write itself takes real time, hence the wait.
    platform.clock.advance(ClipboardService::kIndexRetryDelay);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !problem->isVisible(); }, 5000));
    QFile index(ClipboardService::indexPath());
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    EXPECT_TRUE(index.readAll().contains("zdjecie.png"));
}

TEST_F(ClipboardViewTest, CardsShowTextsTrimmedAndImagesAsThumbnails) {
    copyText(QString(" słowo\n"));
    const QString deleted = copyImageFile("usuniety.png");
    copyImageFile("zdjecie.png");
    // Deleted after it was recorded: the service holds three entries until the view opens and
    // prunes, which leaves two cards.
    QFile::remove(deleted);

    ViewHarness view("ClipboardView.qml", {700, 152});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    EXPECT_FALSE(view.find("emptyHint")->isVisible());
    ASSERT_NE(view.find("clearButton"), nullptr);
    EXPECT_EQ(view.find("clearButton")->width(), 74);

    // The strip forgot the deleted file as it came into view.
    const QList<QQuickItem*> cards = view.findAll("card");
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0]->width(), 150);
    EXPECT_LT(cards[0]->x(), cards[1]->x());
    QQuickItem* picture = view.findAll("thumbnail", cards[0]).value(0);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    // Both cards have a picture item and a text item; visibility decides which one is shown for
    // the entry.
    EXPECT_FALSE(view.findAll("previewText", cards[0]).value(0)->isVisible());
    QQuickItem* text = view.findAll("previewText", cards[1]).value(0);
    EXPECT_EQ(text->property("text").toString(), "słowo");
    EXPECT_FALSE(view.findAll("thumbnail", cards[1]).value(0)->isVisible());
}

// A text over the cap is held, and copied back, only in its beginning: its
// card says so.
TEST_F(ClipboardViewTest, ALongTextIsMarkedShortened) {
    const qsizetype cap = ClipboardService::kMaxTextLength;
    // A text exactly at the cap stays whole; one character more is cut back to the cap and
    // flagged. The longer text came last, so it is entry 0.
    copyText(QString(cap, 'a'));
    copyText(QString(cap + 1, 'b'));
    ASSERT_EQ(service.items().size(), 2);
    EXPECT_TRUE(service.items()[0].shortened);
    EXPECT_EQ(service.items()[0].text.size(), cap);
    EXPECT_FALSE(service.items()[1].shortened);

    ClipboardViewModel model;
    const QStringList shown = captions(model);
    EXPECT_TRUE(shown[0].endsWith(QString::fromUtf8(" · skrócony"))) << shown[0].toStdString();
    EXPECT_FALSE(shown[1].contains(QString::fromUtf8("skrócony")));
    model.copyItem(0);
    // The confirmation takes the place of the time but leaves the mark, so the user still sees
    // that only the beginning was copied.
    EXPECT_EQ(captions(model)[0], QString::fromUtf8("Skopiowano · skrócony"));
}

TEST_F(ClipboardViewTest, DeleteButtonShowsOnlyUnderTheMouse) {
    copyText("pierwszy");
    copyText("drugi");
    ViewHarness view("ClipboardView.qml", {700, 152});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    const QList<QQuickItem*> cards = view.findAll("card");
    ASSERT_EQ(cards.size(), 2);
    QQuickItem* remove = view.findAll("deleteButton", cards[0]).value(0);
    ASSERT_NE(remove, nullptr);
    QQuickWindow* window = cards[0]->window();
    QQuickItem* clear = view.find("clearButton");
    // Parks the pointer outside the cards first, so that hover starts from a known state.
    QTest::mouseMove(window, clear->mapToScene({10, 10}).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !remove->isVisible(); }, 2000));

    QTest::mouseMove(window, cards[0]->mapToScene({75, 100}).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return remove->isVisible(); }, 2000));
    EXPECT_FALSE(view.findAll("deleteButton", cards[1]).value(0)->isVisible());

    QTest::mouseClick(window, Qt::LeftButton, {},
                      remove->mapToScene({remove->width() / 2, remove->height() / 2}).toPoint());
    // "drugi", the newest card, is gone from the service as soon as the click has been handled,
    // without a wait.
    ASSERT_EQ(service.items().size(), 1);
    EXPECT_EQ(service.items().first().text, "pierwszy");
}

TEST_F(ClipboardViewTest, ClickingACardCopiesItAndConfirms) {
    copyText("do skopiowania");
    copyText("inny");
    ViewHarness view("ClipboardView.qml", {700, 152});
    const QList<QQuickItem*> cards = view.findAll("card");
    ASSERT_EQ(cards.size(), 2);
    QTest::mouseClick(cards[1]->window(), Qt::LeftButton, {},
                      cards[1]->mapToScene({40, 40}).toPoint());
    // A text is on the pasteboard as soon as the click has been handled, unlike an image file,
    // which is read first. Row 1 is the older of the two copies.
    EXPECT_EQ(platform.pasteboard.current()->text(), "do skopiowania");
    EXPECT_EQ(view.findAll("caption", cards[1]).value(0)->property("text").toString(),
              "Skopiowano");
    // The confirmation lasts 1.2 seconds, so the reset is due exactly now and the caption must
    // have changed.
    platform.clock.advance(1.2);
    EXPECT_NE(view.findAll("caption", cards[1]).value(0)->property("text").toString(),
              "Skopiowano");
}

}  // namespace
