/*
 * Plays other applications and the user against the shared clipboard history and checks what it
 * keeps, drops, writes back and saves. Fixture methods put formats on the fake pasteboard and poll
 * the service, which makes at most one entry of a copy: text, image data or image file. Entries
 * stand newest first, so index 0 is the latest copy. Dates come from the fake clock, moved by
 * hand, while file reads and index saves run off the main thread and are waited for with the real
 * event loop. Two tests call the static capture directly and leave the history out.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <new>

#include "fakes/FakePlatform.h"
#include "platform/Paths.h"
#include "support/ClipboardPoll.h"
#include "support/EncodedImage.h"
#include "widgets/ClipboardService.h"

namespace {

// Objects made with new on this thread while counted: a copy of 100,000
// files read as 100,000 addresses kept tens of MB of a worker's heap.
thread_local bool tCountNews = false;
// Nothing here sets the count back: the test zeroes it before it raises the flag. It is kept per
// thread, so what a background save allocates does not reach it.
thread_local size_t tNews = 0;

}  // namespace

// Replaces the global operator for the whole test binary. The default array form forwards here, so
// array news are counted too, while a direct malloc is not. Size 0 asks for one byte, because
// malloc(0) may return null and that would be taken for a lack of memory.
void* operator new(size_t size) {
    if (tCountNews) ++tNews;
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
// Has to be replaced together with new: the block came from malloc, so it must go back through
// free.
void operator delete(void* block) noexcept {
    std::free(block);
}
// Compilers may call this sized form instead; free needs no size.
void operator delete(void* block, size_t) noexcept {
    std::free(block);
}

namespace {

using Kind = ClipItem::Kind;

// What another application offers: each format's bytes, handed over only
// when asked for, as the pasteboard's owner does.
class OfferedData : public QMimeData {
public:
    void offer(const QString& format, const QByteArray& bytes) { m_offered[format] = bytes; }
    // QMap keeps its keys sorted, so formats come in that order, not in the order they were
    // offered.
    QStringList formats() const override { return m_offered.keys(); }
    bool hasFormat(const QString& format) const override { return m_offered.contains(format); }
    // The formats whose bytes were asked for.
    const QSet<QString>& asked() const { return m_asked; }

protected:
    // QMimeData's getters, such as data(), end up here, so this is where a request for bytes can
    // be logged. The log is mutable because the method is const. A format that was not offered is
    // logged too and gives empty bytes.
    QVariant retrieveData(const QString& format, QMetaType) const override {
        m_asked.insert(format);
        return m_offered.value(format);
    }

private:
    QMap<QString, QByteArray> m_offered;
    mutable QSet<QString> m_asked;
};

// Members are initialised in the order declared, so the fake platform is in place before this
// fixture calls shared(). Keep platform above service.
class ClipboardServiceTest : public ::testing::Test {
protected:
    FakePlatform platform;
    ClipboardService& service = ClipboardService::shared();

    // Another application copies; the service looks at once.
    void copy(std::unique_ptr<QMimeData> contents) {
        // The poll makes the result visible at once: callers read service.items() on their next
        // line without running the event loop.
        platform.pasteboard.write(std::move(contents));
        EXPECT_TRUE(pollClipboard(service));
    }
    void copyText(const QString& text, const QString& marker = {}) {
        auto contents = std::make_unique<QMimeData>();
        contents->setText(text);
        if (!marker.isEmpty()) contents->setData(marker, "1");
        copy(std::move(contents));
    }
    void copyImageData(const QByteArray& bytes, const char* type = "image/png") {
        auto contents = std::make_unique<QMimeData>();
        contents->setData(type, bytes);
        copy(std::move(contents));
    }
    void copyFile(const QString& path, const QString& text = {}) {
        auto contents = std::make_unique<QMimeData>();
        contents->setUrls({QUrl::fromLocalFile(path)});
        if (!text.isEmpty()) contents->setText(text);
        copy(std::move(contents));
    }
    QString imageFile(const QString& name, QSize size = {40, 20}) {
        const QString path = platform.root.path() + "/" + name;
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        return path;
    }
    QString plainFile(const QString& name, const QByteArray& contents) {
        const QString path = platform.root.path() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    QString indexPath() const {
        return platform.paths.applicationSupportDir() + "/clipboard-images.json";
    }
    // A missing file reads as empty bytes, which differs from a saved empty list, "[]". That tells
    // no save from a save of nothing.
    QByteArray index() const {
        QFile file(indexPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Saves are written off the main thread.
    bool indexBecomes(const QByteArray& expected) {
        // Reads the file anew on each try. The match is byte for byte, so key order, spacing and
        // digits all count.
        return QTest::qWaitFor([&] { return index() == expected; }, 5000);
    }
    void writeIndex(const QByteArray& contents) {
        QDir().mkpath(platform.paths.applicationSupportDir());
        QFile file(indexPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QStringList texts() const {
        QStringList out;
        for (const ClipItem& item : service.items()) out << item.text;
        return out;
    }
    QList<Kind> kinds() const {
        QList<Kind> out;
        for (const ClipItem& item : service.items()) out << item.kind();
        return out;
    }
};

// Does without the fixture because something must lie on the pasteboard before shared() is called
// here. That older text must not become an entry, neither at start() nor a second later on the
// fake clock.
TEST(ClipboardServiceStartTest, RecordsCopiesMadeAfterItsCreationAsThePasteboardReportsThem) {
    FakePlatform platform;
    auto before = std::make_unique<QMimeData>();
    before->setText("już tu było");
    platform.pasteboard.write(std::move(before));
    ClipboardService& service = ClipboardService::shared();
    service.start();
    platform.clock.advance(1);
    EXPECT_TRUE(service.items().isEmpty());

    auto contents = std::make_unique<QMimeData>();
    contents->setText("nowy tekst");
    platform.pasteboard.write(std::move(contents));
    // The clock stands still from here on and the test does not poll: the entry has to arrive
    // while the event loop runs. With the time unchanged, its date can be compared for equality.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.items().isEmpty(); }, 5000));
    ASSERT_EQ(service.items().size(), 1);
    EXPECT_EQ(service.items().first().text, "nowy tekst");
    EXPECT_EQ(service.items().first().date, platform.clock.now());
}

TEST_F(ClipboardServiceTest, HoldsATextOnceAsItsLatestCopy) {
    copyText("Ala");
    const ClipItem first = service.items().first();
    platform.clock.advance(60);
    copyText("kot");
    copyText("Ala");
    ASSERT_EQ(texts(), (QStringList{"Ala", "kot"}));
    // The second "Ala" is a new entry in place of the old one: another id, and a time 60 seconds
    // later.
    EXPECT_NE(service.items().first().id, first.id);
    EXPECT_EQ(service.items().first().date, platform.clock.now());

    // Compared untrimmed; blank copies are never kept.
    copyText(" Ala\n");
    copyText(" \n\t ");
    EXPECT_EQ(texts(), (QStringList{" Ala\n", "Ala", "kot"}));
}

// Image data is not compared with what is held, whereas a file is known by its address. Four
// copies thus leave three entries, the file in front.
TEST_F(ClipboardServiceTest, SameImageDataTwiceGivesTwoEntriesSameFileOne) {
    const QByteArray png = encodedImage({400, 100}, "PNG");
    copyImageData(png);
    copyImageData(png);
    const QString path = imageFile("zrzut.png");
    copyFile(path);
    copyFile(path);
    ASSERT_EQ(kinds(), (QList<Kind>{Kind::ImageFile, Kind::ImageData, Kind::ImageData}));

    const ClipItem& file = service.items()[0];
    EXPECT_EQ(file.text, "zrzut.png");
    EXPECT_EQ(file.fileURL, QUrl::fromLocalFile(path));
    EXPECT_TRUE(file.imageData.isEmpty());
    const ClipItem& data = service.items()[1];
    EXPECT_EQ(data.text, "");
    EXPECT_EQ(data.imageData, png);
    EXPECT_EQ(data.imageType, "image/png");
    // 400 x 100 shrinks by 300/400 = 0.75, which gives 300 x 75. The bytes in imageData stay as
    // they were copied.
    EXPECT_EQ(data.thumbnail.size(), QSize(300, 75));  // the longer side cut to 300
    EXPECT_EQ(file.thumbnail.size(), QSize(40, 20));   // small images stay as they are
}

struct CapCase {
    const char* name;
    Kind kind;
    int cap;
};

void PrintTo(const CapCase& c, std::ostream* os) {
    *os << c.name;
}

class ClipboardCapTest : public ClipboardServiceTest,
                         public ::testing::WithParamInterface<CapCase> {};

TEST_P(ClipboardCapTest, DropsOnlyTheOldestOfTheFullKind) {
    const CapCase& c = GetParam();
    copyText("tekst na dnie");
    copyImageData(encodedImage({8, 8}, "PNG"));
    copyFile(imageFile("na-dnie.png"));
    const QByteArray png = encodedImage({8, 8}, "PNG");
    // Runs cap + 1 times. For texts, the first one plus 51 new ones make 52, and the cap of 50
    // drops two: "tekst na dnie" and "0". With one entry of each other kind, 52 remain, which is
    // cap + 2.
    for (int i = 0; i <= c.cap; ++i) {
        switch (c.kind) {
            case Kind::Text:
                copyText(QString::number(i));
                break;
            case Kind::ImageData:
                // The same bytes may repeat, as equal image data still makes a new entry; texts
                // and files need a new value each time.
                copyImageData(png);
                break;
            case Kind::ImageFile:
                copyFile(imageFile(QString("%1.png").arg(i), {2, 2}));
                break;
        }
    }
    const QList<ClipItem>& items = service.items();
    ASSERT_EQ(items.size(), c.cap + 2);
    EXPECT_EQ(std::count_if(items.begin(), items.end(),
                            [&](const ClipItem& item) { return item.kind() == c.kind; }),
              c.cap);
    // The three first copies are the oldest; of them only the full kind's is gone.
    for (const ClipItem& item : items.mid(c.cap)) EXPECT_NE(item.kind(), c.kind);
}

INSTANTIATE_TEST_SUITE_P(Caps, ClipboardCapTest,
                         ::testing::Values(CapCase{"Texts", Kind::Text, 50},
                                           CapCase{"ImageData", Kind::ImageData, 20},
                                           CapCase{"ImageFiles", Kind::ImageFile, 200}),
                         [](const auto& info) { return info.param.name; });

// Text and picture could each be recorded without a marker, so an empty list shows that the marker
// stops the copy. Each marker is tried alone.
TEST_F(ClipboardServiceTest, ConcealedCopiesAreNotRecorded) {
    for (const char* marker : {"org.nspasteboard.ConcealedType", "org.nspasteboard.TransientType",
                               "org.nspasteboard.AutoGeneratedType", "com.agilebits.onepassword",
                               "x-kde-passwordManagerHint"}) {
        auto contents = std::make_unique<QMimeData>();
        contents->setText("hasło");
        contents->setData("image/png", encodedImage({8, 8}, "PNG"));
        contents->setData(marker, "secret");
        copy(std::move(contents));
        EXPECT_TRUE(service.items().isEmpty()) << marker;
    }
}

TEST_F(ClipboardServiceTest, ACopiedFileThatIsNoImageFallsBackToItsText) {
    const QString notes = plainFile("notatki.txt", "tekst");
    const QString broken = plainFile("zepsuty.png", "to nie jest obraz");
    copyFile(notes, "notatki.txt");
    copyFile(broken, "zepsuty.png");
    copyFile(broken);  // no text: nothing

    // A copied file is never taken as its image data.
    auto contents = std::make_unique<QMimeData>();
    // An address of a file that is no image, a valid PNG and no text: nothing may be recorded, so
    // the list below still has just the two texts.
    contents->setUrls({QUrl::fromLocalFile(notes)});
    contents->setData("image/png", encodedImage({8, 8}, "PNG"));
    copy(std::move(contents));

    EXPECT_EQ(texts(), (QStringList{"zepsuty.png", "notatki.txt"}));
    EXPECT_EQ(kinds(), (QList<Kind>{Kind::Text, Kind::Text}));
}

// A file manager's copy of 100,000 files: the list as addresses and as text.
// Only its first address matters, and the text is kept as any long text.
TEST_F(ClipboardServiceTest, ACopiedListOfManyFilesMakesNoObjectPerFile) {
    // Each line has 44 characters: 42 for the address, its number padded to six digits, and 2 for
    // the line end. 100,000 of them make 4.4 million, which is over the cap on text.
    QByteArray list;
    for (int i = 0; i < 100000; ++i)
        list += QString("file:///home/ala/Dokumenty/plik-%1.txt\r\n")
                    .arg(i, 6, 10, QChar('0'))
                    .toUtf8();
    const QString image = imageFile("pierwszy.png");
    for (const bool imageFirst : {false, true}) {
        SCOPED_TRACE(imageFirst);
        OfferedData contents;
        contents.offer("text/uri-list",
                       imageFirst ? QUrl::fromLocalFile(image).toEncoded() + "\r\n" + list : list);
        contents.offer("text/plain", list);
        // Only capture() runs while the flag is up. The lists are built before, and the flag drops
        // before the assertions, since GoogleTest may allocate as well.
        tNews = 0;
        tCountNews = true;
        const auto item = ClipboardService::capture(contents, platform.clock.now());
        tCountNews = false;
        // One object per file would mean at least 100,000, so a limit of 1000 leaves room for
        // fixed costs and still catches work done per address.
        EXPECT_LT(tNews, 1000u);
        ASSERT_TRUE(item);
        if (imageFirst) {
            EXPECT_EQ(item->kind(), Kind::ImageFile);
            EXPECT_EQ(item->fileURL, QUrl::fromLocalFile(image));
        } else {
            EXPECT_EQ(item->kind(), Kind::Text);
            EXPECT_TRUE(item->text.startsWith("file:///home/ala/Dokumenty/plik-000000.txt"));
            EXPECT_TRUE(item->shortened);
        }
    }
}

// An office suite draws the picture of a copy on its main thread when it is
// asked for: a copy it also offers as text is kept as text without asking.
// Pictures copied elsewhere, or by the suite without text, stay pictures.
TEST_F(ClipboardServiceTest, AnOfficeCopyWithTextIsKeptAsTextWithoutAskingForItsPicture) {
    const QString descriptor =
        "application/x-openoffice-objectdescriptor-xml;windows_formatname=\"Star Object "
        "Descriptor (XML)\";classname=\"47BBB4CB-CE4C-4E80-A591-42D9AE74950F\";typename=\"calc8\"";
    const QByteArray png = encodedImage({8, 8}, "PNG");
    // The first two cases carry the descriptor and differ in whether text is offered; the last two
    // lack it. Among these, only descriptor and text together turn a copy with a picture into
    // text.
    const struct {
        const char* name;
        QMap<QString, QByteArray> offered;
        Kind kind;
    } cases[] = {
        {"spreadsheet range",
         {{descriptor, "<xml/>"},
          {"text/plain;charset=utf-8", "1\t2\n3\t4\n"},
          {"image/png", png},
          {"image/bmp", "BM"}},
         Kind::Text},
        {"office drawing without text",
         {{descriptor, "<xml/>"}, {"image/png", png}},
         Kind::ImageData},
        {"browser's copied image",
         {{"text/html", "<img src=x>"}, {"image/png", png}},
         Kind::ImageData},
        {"image editor", {{"image/png", png}}, Kind::ImageData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OfferedData contents;
        for (auto it = c.offered.begin(); it != c.offered.end(); ++it)
            contents.offer(it.key(), it.value());
        const auto item = ClipboardService::capture(contents, platform.clock.now());
        ASSERT_TRUE(item);
        EXPECT_EQ(item->kind(), c.kind);
        // The kind alone would not be enough: asking for the PNG already makes the office suite
        // draw it, even if the entry then came out as text.
        EXPECT_EQ(contents.asked().contains("image/png"), c.kind == Kind::ImageData);
        EXPECT_FALSE(contents.asked().contains("image/bmp"));
        if (c.kind == Kind::Text) {
            EXPECT_EQ(item->text, "1\t2\n3\t4\n");
        }
    }
}

TEST_F(ClipboardServiceTest, RefusesImageDataOverTwentyFiveMebibytes) {
    QByteArray png = encodedImage({8, 8}, "PNG");
    // Bytes after the end of a PNG are never read: the size is all that differs.
    png.append(ClipboardService::kMaxImageBytes - png.size(), '\0');
    // Padded to exactly kMaxImageBytes, which is still accepted; one more byte, below, is not.
    copyImageData(png);
    ASSERT_EQ(kinds(), QList<Kind>{Kind::ImageData});

    auto contents = std::make_unique<QMimeData>();
    // One byte over the limit, so the PNG is passed over and the TIFF gets its turn. The text is
    // offered as well but must not win while one of the pictures can be used.
    contents->setData("image/png", png + '\0');
    const QByteArray tiff = encodedImage({8, 8}, "TIFF");
    // Qt reads and writes TIFF through a plugin; stopping here names the cause instead of a
    // puzzling mismatch later.
    ASSERT_FALSE(tiff.isEmpty()) << "the TIFF image plugin is missing";
    contents->setData("image/tiff", tiff);
    contents->setText("podpis");
    copy(std::move(contents));
    ASSERT_EQ(kinds(), (QList<Kind>{Kind::ImageData, Kind::ImageData}));
    EXPECT_EQ(service.items().first().imageType, "image/tiff");

    // Neither type gives an image: the text is taken.
    contents = std::make_unique<QMimeData>();
    contents->setData("image/png", "nie obraz");
    contents->setData("image/tiff", "też nie");
    contents->setText("podpis");
    copy(std::move(contents));
    EXPECT_EQ(service.items().first().text, "podpis");
}

TEST_F(ClipboardServiceTest, CopiesEachKindBackWithoutRecordingItAgain) {
    const QByteArray png = encodedImage({8, 8}, "PNG");
    const QString pngFile = imageFile("obraz.png");
    const QString jpegFile = imageFile("zdjecie.jpg");
    copyText(" Ala ma kota ");
    copyImageData(png);
    copyFile(pngFile);
    copyFile(jpegFile);
    // A copy of the list, newest first: 0 is the JPEG file, 1 the PNG file, 2 the image data, 3
    // the text.
    const QList<ClipItem> before = service.items();
    QSignalSpy changed(&service, &ClipboardService::itemsChanged);

    // A file is read off the main thread before it goes back.
    auto copyBack = [&](const ClipItem& item) {
        // The write may come after copy() has returned, so the number of writes is noted before
        // the call and any rise ends the wait.
        const int writes = platform.pasteboard.writes;
        service.copy(item);
        EXPECT_TRUE(QTest::qWaitFor([&] { return platform.pasteboard.writes > writes; }, 5000));
    };
    platform.clock.advance(30);
    copyBack(before[3]);
    EXPECT_EQ(platform.pasteboard.current()->text(), " Ala ma kota ");
    copyBack(before[2]);
    EXPECT_EQ(platform.pasteboard.current()->data("image/png"), png);
    copyBack(before[1]);
    QFile file(pngFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(platform.pasteboard.current()->data("image/png"), file.readAll());
    EXPECT_EQ(platform.pasteboard.current()->urls(), QList<QUrl>{QUrl::fromLocalFile(pngFile)});
    copyBack(before[0]);
    EXPECT_TRUE(platform.pasteboard.current()->hasImage());
    EXPECT_EQ(platform.pasteboard.current()->urls(), QList<QUrl>{QUrl::fromLocalFile(jpegFile)});

    // A file gone since still goes back as its address.
    QFile::remove(jpegFile);
    copyBack(before[0]);
    EXPECT_FALSE(platform.pasteboard.current()->hasImage());
    EXPECT_EQ(platform.pasteboard.current()->urls(), QList<QUrl>{QUrl::fromLocalFile(jpegFile)});

    // The pasteboard now holds what the service itself wrote. A poll must not take it for a new
    // copy: no signal, and ids and dates as before, although the clock has moved by 30 seconds.
    EXPECT_TRUE(pollClipboard(service));
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(service.items().size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(service.items()[i].id, before[i].id);
        EXPECT_EQ(service.items()[i].date, before[i].date);
    }
}

TEST_F(ClipboardServiceTest, IndexHoldsOnlyImageFilesNewestFirst) {
    copyText("tekst");
    copyImageData(encodedImage({8, 8}, "PNG"));
    EXPECT_TRUE(indexBecomes("[]"));

    const QString older = imageFile("starszy.png");
    const QString newer = imageFile("nowszy.png");
    copyFile(older);
    platform.clock.advance(1.5);
    copyFile(newer);
    // Dates in the index are seconds since the start of 2001 in UTC, with milliseconds as the
    // fraction. 17 significant digits are enough to give back the same double. The older copy was
    // made 1.5 seconds earlier, hence seconds - 1.5 in the second entry.
    const double seconds =
        QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).msecsTo(platform.clock.now()) / 1000.0;
    const QByteArray expected = QString(R"([{"date":%1,"path":"%2"},{"date":%3,"path":"%4"}])")
                                    .arg(seconds, 0, 'g', 17)
                                    .arg(newer)
                                    .arg(seconds - 1.5, 0, 'g', 17)
                                    .arg(older)
                                    .toUtf8();
    EXPECT_TRUE(indexBecomes(expected)) << index().toStdString();
}

TEST_F(ClipboardServiceTest, RemovingAndClearingRewriteTheIndexAndKeepTheFiles) {
    const QString path = imageFile("obraz.png");
    copyFile(path);
    copyText("tekst");
    ASSERT_TRUE(QTest::qWaitFor([&] { return index().contains("obraz.png"); }, 5000));

    // With the file gone, its return proves a new save: removing an unknown id changes no entry
    // but still writes the index.
    QFile::remove(indexPath());
    const QList<ClipItem> before = service.items();
    service.remove(QUuid::createUuid());
    EXPECT_EQ(service.items(), before);
    EXPECT_TRUE(QTest::qWaitFor([&] { return index().contains("obraz.png"); }, 5000));

    service.remove(before[1].id);
    EXPECT_EQ(texts(), QStringList{"tekst"});
    EXPECT_TRUE(indexBecomes("[]"));

    copyFile(path);
    service.setItems({});
    service.save();
    EXPECT_TRUE(indexBecomes("[]"));
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(ClipboardServiceTest, PruneForgetsDeletedFilesAndSavesOnlyOnChange) {
    const QString kept = imageFile("zostaje.png");
    const QString gone = imageFile("znika.png");
    copyFile(gone);
    copyFile(kept);
    copyText("tekst");
    ASSERT_TRUE(QTest::qWaitFor([&] { return index().contains("znika.png"); }, 5000));

    QSignalSpy changed(&service, &ClipboardService::itemsChanged);
    service.pruneMissing();
    EXPECT_EQ(changed.count(), 0);

    QFile::remove(gone);
    service.pruneMissing();
    EXPECT_EQ(texts(), (QStringList{"tekst", "zostaje.png"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !index().contains("znika.png"); }, 5000));
    // The wait above also ends when the file cannot be opened, as index() is then empty; finding
    // the kept name shows that a list was written.
    EXPECT_TRUE(index().contains("zostaje.png"));
}

TEST_F(ClipboardServiceTest, RestoresSavedFilesMergedNewestFirst) {
    const QString oldest = imageFile("najstarszy.png");
    const QString deleted = imageFile("usuniety.png");
    const QString newest = imageFile("najnowszy.png");
    QFile::remove(deleted);
    // Seconds since 2001: the clock stands at 2026-12-16 09:00 local time.
    const double now =
        QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).msecsTo(platform.clock.now()) / 1000.0;
    // One entry is dated 100 seconds ahead, one has lost its file and one is 100 seconds old;
    // "extra" must be ignored. Three decimals keep the milliseconds. All values go into a single
    // arg() call, so a percent sign in a path is not taken for a marker.
    writeIndex(QString(R"([{"path":"%1","date":%2,"extra":1},{"path":"%3","date":%4},)"
                       R"({"path":"%5","date":%6}])")
                   .arg(newest, QString::number(now + 100, 'f', 3), deleted,
                        QString::number(now - 50, 'f', 3), oldest,
                        QString::number(now - 100, 'f', 3))
                   .toUtf8());

    // Copies recorded before the index arrives stay; a file already held is not restored twice.
    service.start();
    copyText("skopiowane przed wczytaniem");
    copyFile(newest);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.items().size() == 3; }, 5000));
    EXPECT_EQ(texts(),
              (QStringList{"najnowszy.png", "skopiowane przed wczytaniem", "najstarszy.png"}));
    EXPECT_EQ(service.items()[2].date, platform.clock.now().addSecs(-100));
    // The index holds only a path and a date, so the thumbnail has been made again from the file.
    EXPECT_EQ(service.items()[2].thumbnail.size(), QSize(40, 20));
}

TEST(ClipboardIndexTest, OneBadEntrySpoilsTheWholeFile) {
    // Unknown keys are allowed. A missing date, a date given as text or a path given as a number
    // is not, and the third case loses its good first entry too.
    const struct {
        const char* json;
        bool readable;
    } cases[] = {
        {R"([])", true},
        {R"([{"path":"/a.png","date":1.5,"other":"x"}])", true},
        {R"([{"path":"/a.png","date":1},{"path":"/b.png"}])", false},
        {R"([{"path":"/a.png","date":"1"}])", false},
        {R"([{"path":7,"date":1}])", false},
        {R"([["/a.png",1]])", false},
        {R"({"path":"/a.png","date":1})", false},
        {"nie json", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClipboardService::decodeIndex(c.json).has_value(), c.readable) << c.json;

    // The space in the path and the 678 milliseconds check that nothing is lost on the way through
    // JSON and fractional seconds.
    const QList<ClipboardService::Saved> saved = {
        {"/home/ala/zrzut ekranu.png", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 678), Qt::UTC)}};
    const auto decoded = ClipboardService::decodeIndex(ClipboardService::encodeIndex(saved));
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->size(), 1);
    EXPECT_EQ(decoded->first().path, saved.first().path);
    EXPECT_EQ(decoded->first().date, saved.first().date);
}

TEST_F(ClipboardServiceTest, AnUnreadableIndexRestoresNothing) {
    writeIndex(R"([{"path":"/nie/ma.png"}])");
    copyText("tekst");
    QSignalSpy changed(&service, &ClipboardService::itemsChanged);
    service.start();
    // The next save replaces the file whole.
    copyText("drugi");
    EXPECT_TRUE(indexBecomes("[]"));
    EXPECT_EQ(texts(), (QStringList{"drugi", "tekst"}));
    // The one signal belongs to "drugi": the spy was made after "tekst", and the refused index
    // adds none.
    EXPECT_EQ(changed.count(), 1);
}

}  // namespace
