/*
 * Counts pages, extracts text, and merges, turns or compresses PDF documents. Work that starts
 * from a path loads it through open(), and the operations that produce a file end in write().
 * Compression also passes image streams to shrinkImage(), which gets its pixels from plainImage()
 * and changes the loaded document in memory before it is saved. Exceptions caught from qpdf become
 * an empty optional or a Written value for the caller.
 */
#include "platform/linux/pdf/QpdfPopplerDocuments.h"

#include <poppler-document.h>
#include <poppler-page.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <list>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

using Written = PdfDocuments::Written;

// Images larger than this on their longer side are scaled down.
constexpr int kScreenSide = 2048;
constexpr int kJpegQuality = 70;

// Null stands for a file that is missing, damaged beyond repair or in need of a password; the
// callers turn that into their own result.
std::shared_ptr<QPDF> open(const QString& path) {
    try {
        auto pdf = std::make_shared<QPDF>();
        pdf->setSuppressWarnings(true);
        pdf->processFile(QFile::encodeName(path).constData());
        return pdf;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The target has to be a different file from the sources, because qpdf still fetches stream data
// from them while it writes.
Written write(QPDF& pdf, const QString& target, bool compressed) {
    try {
        QPDFWriter writer(pdf, QFile::encodeName(target).constData());
        if (compressed) {
            writer.setCompressStreams(true);
            writer.setObjectStreamMode(qpdf_o_generate);
            // Streams already packed with Flate are otherwise copied as they are; this has them
            // unpacked and packed again.
            writer.setRecompressFlate(true);
        }
        writer.write();
    } catch (const std::exception&) {
        return Written::Failed;
    }
    return Written::Yes;
}

bool plainName(QPDFObjectHandle value, const char* name) {
    return value.isName() && value.getName() == name;
}

// An 8-bit grey or RGB image stored without JPEG, as a picture; none for
// every other kind, which stays as it is.
std::optional<QImage> plainImage(QPDFObjectHandle image) {
    QPDFObjectHandle dict = image.getDict();
    if (dict.getKey("/ImageMask").isBool() && dict.getKey("/ImageMask").getBoolValue())
        return std::nullopt;
    // A Decode array remaps the sample values, so the raw bytes would not be the colours shown.
    if (!dict.getKey("/Decode").isNull()) return std::nullopt;
    QPDFObjectHandle filter = dict.getKey("/Filter");
    // An array holding one filter means the same as the bare name. A longer chain stays an array
    // and fails the name checks below.
    if (filter.isArray() && filter.getArrayNItems() == 1) filter = filter.getArrayItem(0);
    if (!(filter.isNull() || plainName(filter, "/FlateDecode") || plainName(filter, "/LZWDecode") ||
          plainName(filter, "/RunLengthDecode")))
        return std::nullopt;
    if (!dict.getKey("/BitsPerComponent").isInteger() ||
        dict.getKey("/BitsPerComponent").getIntValue() != 8)
        return std::nullopt;
    const QPDFObjectHandle space = dict.getKey("/ColorSpace");
    // Stays 0 for colour spaces given as arrays, such as ICC or indexed ones, and for CMYK, which
    // all leave the image alone.
    int components = 0;
    if (plainName(space, "/DeviceRGB")) components = 3;
    if (plainName(space, "/DeviceGray")) components = 1;
    if (!components || !dict.getKey("/Width").isInteger() || !dict.getKey("/Height").isInteger())
        return std::nullopt;
    const long long width = dict.getKey("/Width").getIntValue();
    const long long height = dict.getKey("/Height").getIntValue();
    if (width <= 0 || height <= 0 || width > 30000 || height > 30000) return std::nullopt;
    const std::shared_ptr<Buffer> data = image.getStreamData(qpdf_dl_all);
    const long long bytesPerLine = width * components;
    // The rows must be packed without padding: 100 by 50 RGB pixels take 300 bytes a line and need
    // exactly 15000. With the side limit above, a line is at most 90000 bytes and fits an int,
    // while the total may not, hence the 64-bit product.
    if (!data || (long long)data->getSize() != bytesPerLine * height) return std::nullopt;
    const QImage view(data->getBuffer(), int(width), int(height), int(bytesPerLine),
                      components == 3 ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
    // The view only borrows the decoded buffer, which is freed on return, so the pixels are copied
    // out.
    return view.copy();
}

// Stores the image as JPEG of at most screen size when that is smaller.
void shrinkImage(QPDFObjectHandle image) {
    std::optional<QImage> picture;
    try {
        picture = plainImage(image);
    } catch (const std::exception&) {
        // An image that cannot be decoded is skipped, and the rest of the document is still
        // compressed.
        return;
    }
    if (!picture) return;
    // The longer side becomes 2048 and the other follows: 4096 by 1024 turns into 2048 by 512.
    if (std::max(picture->width(), picture->height()) > kScreenSide)
        picture = picture->scaled(kScreenSide, kScreenSide, Qt::KeepAspectRatio,
                                  Qt::SmoothTransformation);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!picture->save(&buffer, "JPG", kJpegQuality)) return;
    // Compares with the stored, still encoded size. Nothing in the document has been touched yet,
    // so an image that gains nothing keeps its data and dimensions.
    if (jpeg.size() >= qsizetype(image.getRawStreamData()->getSize())) return;
    QPDFObjectHandle dict = image.getDict();
    dict.replaceKey("/Width", QPDFObjectHandle::newInteger(picture->width()));
    dict.replaceKey("/Height", QPDFObjectHandle::newInteger(picture->height()));
    // The null parameters drop those of the former filter, which would not apply to JPEG data.
    image.replaceStreamData(jpeg.toStdString(), QPDFObjectHandle::newName("/DCTDecode"),
                            QPDFObjectHandle::newNull());
}

}  // namespace

std::optional<int> QpdfPopplerDocuments::pageCount(const QString& path) {
    const auto pdf = open(path);
    if (!pdf) return std::nullopt;
    try {
        return int(QPDFPageDocumentHelper(*pdf).getAllPages().size());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The limit is checked between pages and does not cut a page: with a limit of 1000, a first page
// of 900 units is followed by the whole second page. A document that opens without text gives an
// empty string, not an empty optional.
std::optional<QString> QpdfPopplerDocuments::text(const QByteArray& data, qsizetype maxUnits) {
    std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(data.constData(), int(data.size())));
    if (!document || document->is_locked()) return std::nullopt;
    QString text;
    for (int i = 0; i < document->pages() && text.size() < maxUnits; ++i) {
        std::unique_ptr<poppler::page> page(document->create_page(i));
        if (!page) continue;
        const poppler::byte_array utf8 = page->text().to_utf8();
        if (!text.isEmpty()) text += '\n';
        text += QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    }
    return text;
}

Written QpdfPopplerDocuments::merge(const QStringList& files, const QString& target) {
    QPDF merged;
    merged.emptyPDF();
    // The sources stay open until the merged file is written.
    std::list<std::shared_ptr<QPDF>> sources;
    try {
        QPDFPageDocumentHelper pages(merged);
        for (const QString& path : files) {
            auto source = open(path);
            // Files that do not open are left out, and the merge fails as NothingOpened only when
            // none did.
            if (!source) continue;
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages())
                pages.addPage(page, false);
            sources.push_back(std::move(source));
        }
    } catch (const std::exception&) {
        return Written::Failed;
    }
    if (sources.empty()) return Written::NothingOpened;
    return write(merged, target, false);
}

Written QpdfPopplerDocuments::rotate(const QString& file, const QString& target) {
    const auto pdf = open(file);
    if (!pdf) return Written::NothingOpened;
    try {
        // The turn is added to the page's present rotation, so a page at 90 degrees ends at 180.
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*pdf).getAllPages())
            page.rotatePage(90, true);
    } catch (const std::exception&) {
        return Written::Failed;
    }
    return write(*pdf, target, false);
}

Written QpdfPopplerDocuments::compress(const QString& file, const QString& target) {
    const auto pdf = open(file);
    if (!pdf) return Written::NothingOpened;
    try {
        // The handles refer to the document's own objects, so changes made through them are saved.
        // An image used on several pages is one object here and is handled once.
        for (QPDFObjectHandle object : pdf->getAllObjects())
            if (object.isStream() && plainName(object.getDict().getKey("/Subtype"), "/Image"))
                shrinkImage(object);
    } catch (const std::exception&) {
        return Written::Failed;
    }
    return write(*pdf, target, true);
}
