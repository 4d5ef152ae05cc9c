#include "companions/writers/PdfFiles.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryFile>
#include <cerrno>
#include <list>
#include <memory>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "assistant/DroppedFileText.h"
#include "platform/FileOperations.h"
#include "platform/Platform.h"

namespace {

using Status = PdfFiles::Outcome::Status;

// Names tried before giving up on a folder full of earlier results.
constexpr int kMaxCandidates = 10000;
// Images larger than this on their longer side are scaled down.
constexpr int kScreenSide = 2048;
constexpr int kJpegQuality = 70;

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

// The mode the user's umask gives a new file; the temporary file's own is
// private. Read from /proc: setting the umask to learn it would race with
// other threads creating files.
mode_t newFileMode() {
    QFile status("/proc/self/status");
    mode_t mask = 022;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) mask = mode_t(value);
            }
    return 0666 & ~mask;
}

// Writes `pdf` under the first free name next to `first`.
PdfFiles::Outcome writeNext(QPDF& pdf, const QString& first, const QString& suffix,
                            bool compressed) {
    const QString folder = QFileInfo(first).absolutePath();
    QTemporaryFile temporary(QDir(folder).filePath(".brimlet-pdf-XXXXXX"));
    if (!temporary.open()) return {Status::WriteFailed, {}};
    temporary.close();
    try {
        QPDFWriter writer(pdf, QFile::encodeName(temporary.fileName()).constData());
        if (compressed) {
            writer.setCompressStreams(true);
            writer.setObjectStreamMode(qpdf_o_generate);
            writer.setRecompressFlate(true);
        }
        writer.write();
    } catch (const std::exception&) {
        return {Status::WriteFailed, {}};
    }
    if (chmod(QFile::encodeName(temporary.fileName()).constData(), newFileMode()) != 0)
        return {Status::WriteFailed, {}};
    FileOperations& files = Platform::get<FileOperations>();
    for (int n = 1; n <= kMaxCandidates; ++n) {
        const QString candidate = PdfFiles::outputCandidate(first, suffix, n);
        if (QFileInfo::exists(candidate)) continue;
        if (files.renameNoReplace(QFile::encodeName(temporary.fileName()).constData(),
                                  QFile::encodeName(candidate).constData()) == 0)
            return {Status::Written, candidate};
        if (errno != EEXIST) break;
    }
    return {Status::WriteFailed, {}};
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
    if (!dict.getKey("/Decode").isNull()) return std::nullopt;
    QPDFObjectHandle filter = dict.getKey("/Filter");
    if (filter.isArray() && filter.getArrayNItems() == 1) filter = filter.getArrayItem(0);
    if (!(filter.isNull() || plainName(filter, "/FlateDecode") || plainName(filter, "/LZWDecode") ||
          plainName(filter, "/RunLengthDecode")))
        return std::nullopt;
    if (!dict.getKey("/BitsPerComponent").isInteger() ||
        dict.getKey("/BitsPerComponent").getIntValue() != 8)
        return std::nullopt;
    const QPDFObjectHandle space = dict.getKey("/ColorSpace");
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
    if (!data || (long long)data->getSize() != bytesPerLine * height) return std::nullopt;
    const QImage view(data->getBuffer(), int(width), int(height), int(bytesPerLine),
                      components == 3 ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
    return view.copy();
}

// Stores the image as JPEG of at most screen size when that is smaller.
void shrinkImage(QPDFObjectHandle image) {
    std::optional<QImage> picture;
    try {
        picture = plainImage(image);
    } catch (const std::exception&) {
        return;
    }
    if (!picture) return;
    if (std::max(picture->width(), picture->height()) > kScreenSide)
        picture = picture->scaled(kScreenSide, kScreenSide, Qt::KeepAspectRatio,
                                  Qt::SmoothTransformation);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!picture->save(&buffer, "JPG", kJpegQuality)) return;
    if (jpeg.size() >= qsizetype(image.getRawStreamData()->getSize())) return;
    QPDFObjectHandle dict = image.getDict();
    dict.replaceKey("/Width", QPDFObjectHandle::newInteger(picture->width()));
    dict.replaceKey("/Height", QPDFObjectHandle::newInteger(picture->height()));
    image.replaceStreamData(jpeg.toStdString(), QPDFObjectHandle::newName("/DCTDecode"),
                            QPDFObjectHandle::newNull());
}

}  // namespace

namespace PdfFiles {

std::optional<int> pageCount(const QString& path) {
    const auto pdf = open(path);
    if (!pdf) return std::nullopt;
    try {
        return int(QPDFPageDocumentHelper(*pdf).getAllPages().size());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString outputCandidate(const QString& first, const QString& suffix, int n) {
    const QFileInfo base(first);
    const QString name = base.completeBaseName() + QString::fromUtf8(" – ") + suffix +
                         (n > 1 ? u' ' + QString::number(n) : QString()) + ".pdf";
    return QDir(base.absolutePath()).filePath(name);
}

Outcome merge(const QStringList& files, const QString& suffix) {
    if (files.isEmpty()) return {};
    QPDF merged;
    merged.emptyPDF();
    // The sources stay open until the merged file is written.
    std::list<std::shared_ptr<QPDF>> sources;
    try {
        QPDFPageDocumentHelper pages(merged);
        for (const QString& path : files) {
            auto source = open(path);
            if (!source) continue;
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages())
                pages.addPage(page, false);
            sources.push_back(std::move(source));
        }
    } catch (const std::exception&) {
        return {Status::WriteFailed, {}};
    }
    if (sources.empty()) return {};
    return writeNext(merged, files.first(), suffix, false);
}

Outcome rotate(const QString& file, const QString& suffix) {
    const auto pdf = open(file);
    if (!pdf) return {};
    try {
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*pdf).getAllPages())
            page.rotatePage(90, true);
    } catch (const std::exception&) {
        return {Status::WriteFailed, {}};
    }
    return writeNext(*pdf, file, suffix, false);
}

Outcome compress(const QString& file, const QString& suffix) {
    const auto pdf = open(file);
    if (!pdf) return {};
    try {
        for (QPDFObjectHandle object : pdf->getAllObjects())
            if (object.isStream() && plainName(object.getDict().getKey("/Subtype"), "/Image"))
                shrinkImage(object);
    } catch (const std::exception&) {
        return {Status::WriteFailed, {}};
    }
    return writeNext(*pdf, file, suffix, true);
}

QString text(const QStringList& files) {
    QStringList texts;
    for (const QString& path : files)
        if (const auto text = DroppedFileText::read(path); text && !text->trimmed().isEmpty())
            texts.append(*text);
    return texts.join("\n\n");
}

}  // namespace PdfFiles
