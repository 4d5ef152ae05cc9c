/*
 * Tests merging, rotating, compressing and text extraction on real PDF files in a temporary
 * directory, first through PdfFiles and then through the panel's model. A small generator writes
 * the input PDFs byte by byte, so their page count, text and pictures are known exactly. Results
 * are checked by reopening the written files or searching their raw bytes. The model does its work
 * in the background, so its test waits after each operation before reading the message or the
 * output path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

#include "companions/writers/PDFToolsModel.h"
#include "companions/writers/PdfFiles.h"
#include "fakes/FakePlatform.h"
#include "support/QtPrinters.h"

namespace {

// A small PDF written by hand: one page per text (Helvetica, the text as
// is), or with `image` a page showing an uncompressed RGB picture.
QByteArray makePdf(const QStringList& pages, bool image = false) {
    // An object's number is its index plus one, so right after an append the list's size is the
    // number of the object just added.
    QList<QByteArray> objects;  // bodies, numbered from 1
    // Object 1 is the catalog. Object 2, the page tree, stays empty for now because it must list
    // pages that do not have numbers yet.
    objects << "<< /Type /Catalog /Pages 2 0 R >>" << QByteArray();
    // Must match the place of the font in the list: it is the third object appended.
    const int font = 3;
    objects << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    QList<int> kids;
    // Appends two objects, the content stream and then the page that refers to it, and notes the
    // page's number for the page tree. /Length has to be the exact number of bytes between the
    // stream keywords.
    const auto addPage = [&](const QByteArray& content, const QByteArray& resources) {
        objects << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                       "\nendstream";
        const int contents = int(objects.size());
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Contents " +
                       QByteArray::number(contents) + " 0 R /Resources " + resources + " >>";
        kids << int(objects.size());
    };
    for (const QString& text : pages)
        addPage("BT /F1 18 Tf 20 300 Td (" + text.toLatin1() + ") Tj ET",
                "<< /Font << /F1 " + QByteArray::number(font) + " 0 R >> >>");
    if (image) {
        const int side = 200;
        QByteArray pixels;
        // Three bytes a pixel, 200 * 200 * 3 = 120000 in all. The values vary with the position,
        // so the picture is not one flat colour, and it is stored without a filter to leave
        // compression something to gain.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) pixels += QByteArray(1, char(x)) + char(y) + char(x ^ y);
        objects << "<< /Type /XObject /Subtype /Image /Width 200 /Height 200 /ColorSpace "
                   "/DeviceRGB /BitsPerComponent 8 /Length " +
                       QByteArray::number(pixels.size()) + " >>\nstream\n" + pixels + "\nendstream";
        const int picture = int(objects.size());
        // The matrix scales the unit square of the image to 200 by 200 points and places it at
        // (50, 100), inside the 300 by 400 page.
        addPage("q 200 0 0 200 50 100 cm /Im1 Do Q",
                "<< /XObject << /Im1 " + QByteArray::number(picture) + " 0 R >> >>");
    }
    QByteArray kidList;
    for (const int kid : kids) kidList += QByteArray::number(kid) + " 0 R ";
    // Fills the slot reserved for object 2, now that the page numbers are known.
    objects[1] =
        "<< /Type /Pages /Kids [" + kidList + "] /Count " + QByteArray::number(kids.size()) + " >>";

    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Taken before the object is written, because the cross-reference table needs the byte
        // position where each one starts.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The count is one higher than the number of objects because entry 0, the head of the free
    // list, belongs to the table.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // The format wants entries of exactly 20 bytes: ten digits of offset, a space, five digits of
    // generation, a space, the letter n and a two-byte line end. The space before "\n" is part of
    // that line end.
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

class PdfToolsTest : public testing::Test {
protected:
    // The file is closed, and its data flushed, when the local QFile goes out of scope, so the
    // returned path can be read at once.
    QString write(const QString& name, const QByteArray& data) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    }
    // Gives empty data when the file cannot be opened, so a missing result fails the comparison
    // that follows instead of stopping the test.
    QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList names() { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    FakePlatform platform;
    QTemporaryDir dir;
};

TEST_F(PdfToolsTest, NewNamesFollowTheFirstFile) {
    // The first candidate has no number; counting shows from 2 on. Only the last extension is
    // removed, so the dot in "v1.2" stays, and ".PDF" becomes ".pdf".
    const struct {
        const char* first;
        int n;
        const char* name;
    } cases[] = {
        {"/d/Raport.pdf", 1, "/d/Raport – połączony.pdf"},
        {"/d/Raport.pdf", 2, "/d/Raport – połączony 2.pdf"},
        {"/d/v1.2 final.PDF", 3, "/d/v1.2 final – połączony 3.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PdfFiles::outputCandidate(QString::fromUtf8(c.first), "połączony", c.n),
                  QString::fromUtf8(c.name));
}

TEST_F(PdfToolsTest, MergeTakesEveryPageOfTheFilesThatOpenAndNeverReplacesAFile) {
    const QByteArray first = makePdf({"Alpha", "Beta"});
    const QString a = write("Raport.pdf", first);
    const QString broken = write("broken.pdf", "not a pdf at all");
    const QString b = write("b.pdf", makePdf({"Gamma"}));
    EXPECT_EQ(PdfFiles::pageCount(a), 2);
    EXPECT_EQ(PdfFiles::pageCount(broken), std::nullopt);

    // The unreadable file in the middle is skipped without failing the merge, which leaves 2 + 1 =
    // 3 pages in the order of the files.
    const auto once = PdfFiles::merge({a, broken, b}, "połączony");
    ASSERT_EQ(once.status, PdfFiles::Outcome::Status::Written);
    EXPECT_EQ(once.path, dir.filePath("Raport – połączony.pdf"));
    EXPECT_EQ(PdfFiles::pageCount(once.path), 3);
    // simplified() folds the line breaks and spaces between pages, so only the words and their
    // order are compared.
    EXPECT_EQ(PdfFiles::text({once.path}).simplified(), "Alpha Beta Gamma");
    EXPECT_EQ(QFile::permissions(once.path), QFile::permissions(a))
        << "made like any new file of the user's, not private as its temporary file was";

    // The plain name is taken by the first result, so this one moves on to the numbered candidate.
    const auto twice = PdfFiles::merge({a, b}, "połączony");
    EXPECT_EQ(twice.path, dir.filePath("Raport – połączony 2.pdf"));
    EXPECT_EQ(PdfFiles::pageCount(once.path), 3) << "the first result stays";
    EXPECT_EQ(read(a), first) << "the chosen files are untouched";
    EXPECT_EQ(names(), QStringList({"Raport – połączony 2.pdf", "Raport – połączony.pdf",
                                    "Raport.pdf", "b.pdf", "broken.pdf"}))
        << "no temporary file is left";

    EXPECT_EQ(PdfFiles::merge({broken, broken}, "połączony").status,
              PdfFiles::Outcome::Status::NothingOpened);
}

TEST_F(PdfToolsTest, RotateTurnsEveryPageAQuarterClockwise) {
    const QString a = write("a.pdf", makePdf({"One", "Two"}));
    const auto once = PdfFiles::rotate(a, "obrócony");
    ASSERT_EQ(once.status, PdfFiles::Outcome::Status::Written);
    // Looks for the page attribute in the raw bytes, one for each of the two pages.
    EXPECT_EQ(read(once.path).count("/Rotate 90"), 2);
    // Rotating the result again adds to the angle already stored: 90 + 90 = 180.
    const auto again = PdfFiles::rotate(once.path, "obrócony");
    EXPECT_EQ(read(again.path).count("/Rotate 180"), 2);
    EXPECT_EQ(PdfFiles::text({again.path}).simplified(), "One Two");
    EXPECT_EQ(PdfFiles::rotate(write("x.pdf", "%PDF-broken"), "obrócony").status,
              PdfFiles::Outcome::Status::NothingOpened);
}

TEST_F(PdfToolsTest, CompressStoresPicturesAsJpeg) {
    const QString a = write("photo.pdf", makePdf({"Caption"}, true));
    const auto smaller = PdfFiles::compress(a, "mniejszy");
    ASSERT_EQ(smaller.status, PdfFiles::Outcome::Status::Written);
    EXPECT_EQ(PdfFiles::pageCount(smaller.path), 2);
    // The raw picture alone takes 120000 bytes, so the result can only get below a quarter if the
    // pixels are stored differently.
    EXPECT_LT(QFileInfo(smaller.path).size(), QFileInfo(a).size() / 4);
    // DCTDecode is the PDF filter name for JPEG data.
    EXPECT_TRUE(read(smaller.path).contains("/DCTDecode"));
    // The caption can still be extracted, so text pages are not turned into pictures.
    EXPECT_EQ(PdfFiles::text({smaller.path}).simplified(), "Caption");
}

TEST_F(PdfToolsTest, ThePanelsModelSummarisesWritesAndReports) {
    PDFToolsModel& tools = PDFToolsModel::shared();
    const QString a = write("a.pdf", makePdf({"Alpha", "Beta"}));
    const QString broken = write("broken.pdf", "nothing");
    const QString empty = write("scan.pdf", makePdf({}, true));
    // The first argument says whether the choice was confirmed. The page total below is 2 + 0 + 1
    // = 3, as the broken file is listed but adds no pages.
    tools.filesChosen(
        true, {QUrl::fromLocalFile(a), QUrl::fromLocalFile(broken), QUrl::fromLocalFile(empty)});
    tools.waitForWork();
    EXPECT_EQ(tools.summary(), "3 pliki · 3 strony · a.pdf, broken.pdf, scan.pdf");

    tools.merge();
    tools.waitForWork();
    EXPECT_EQ(tools.message(), "Zapisano: a – połączony.pdf");
    EXPECT_EQ(tools.output(), dir.filePath("a – połączony.pdf"));
    tools.reveal();
    EXPECT_EQ(platform.workspace.revealedFiles, QStringList{tools.output()});
    // Without a file manager the result line says why nothing showed.
    platform.workspace.folderFailure = "Brak menedżera plików";
    tools.reveal();
    EXPECT_EQ(tools.message(), "Brak menedżera plików");
    EXPECT_TRUE(tools.hasOutput()) << "the file can still be revealed once there is one";
    platform.workspace.folderFailure.reset();

    tools.copyText();
    tools.waitForWork();
    EXPECT_EQ(tools.message(), "Skopiowano tekst: 2 słowa");
    // Copying text replaces the earlier result, so there is no written file left to reveal.
    EXPECT_FALSE(tools.hasOutput());
    ASSERT_NE(platform.pasteboard.current(), nullptr);
    EXPECT_EQ(platform.pasteboard.current()->text().simplified(), "Alpha Beta");

    tools.filesChosen(false, {});
    EXPECT_EQ(tools.fileCount(), 3) << "a cancelled choice keeps the files";
    tools.filesChosen(true, {QUrl::fromLocalFile(empty)});
    // A new choice clears the message of the previous operation.
    EXPECT_EQ(tools.message(), "");
    tools.copyText();
    tools.waitForWork();
    EXPECT_EQ(tools.message(), "Skopiowano tekst: 0 słów") << "a scan without a text layer";
    // The pasteboard is overwritten even when no text was found, so the earlier words do not
    // linger there.
    EXPECT_TRUE(platform.pasteboard.current()->text().isEmpty());

    tools.compress();
    tools.waitForWork();
    // Only the start is compared, since the text after the bracket depends on the result of the
    // compression.
    EXPECT_TRUE(tools.message().startsWith("Zapisano: scan – mniejszy.pdf ("))
        << tools.message().toStdString();
    EXPECT_TRUE(tools.hasOutput());

    tools.filesChosen(true, {QUrl::fromLocalFile(broken), QUrl::fromLocalFile(broken)});
    tools.rotate();
    tools.waitForWork();
    EXPECT_EQ(tools.message(), "") << "an unreadable first file writes nothing and says nothing";
    // Unlike rotate, which works on the first file alone, merge tries the whole list and reports
    // when none of it opens.
    tools.merge();
    tools.waitForWork();
    EXPECT_EQ(tools.message(), "Żaden z plików nie otworzył się jako PDF");
    EXPECT_FALSE(tools.hasOutput());
}

}  // namespace
