#include "assistant/DroppedFileText.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QTextDocumentFragment>

#include "platform/BoundedRead.h"
#include "platform/PdfDocuments.h"
#include "platform/Platform.h"

namespace {

constexpr qint64 kMaxPdfBytes = 64 * 1024 * 1024;
constexpr qint64 kMaxTextBytes = 8 * 1024 * 1024;
// Enough text for any action: the model reads at most 9000 characters.
constexpr qsizetype kMaxTextUnits = 1024 * 1024;

// Text in the encoding its byte order mark names, else UTF-8; a file with
// NUL bytes or broken UTF-8 is not taken for text.
std::optional<QString> plainText(const QByteArray& data) {
    const auto encoding = QStringConverter::encodingForData(data);
    if (!encoding && data.contains('\0')) return std::nullopt;
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    const QString text = decoder.decode(data);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

}  // namespace

namespace DroppedFileText {

std::optional<QString> read(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool pdf = suffix == "pdf";
    const auto data = readRegularFile(path, pdf ? kMaxPdfBytes : kMaxTextBytes);
    if (!data) return std::nullopt;
    auto text = pdf ? Platform::get<PdfDocuments>().text(*data, kMaxTextUnits) : plainText(*data);
    if (!text) return std::nullopt;
    if (suffix == "html" || suffix == "htm" || suffix == "xhtml")
        // Pictures leave a placeholder character, which is no text.
        *text = QTextDocumentFragment::fromHtml(*text).toPlainText().remove(
            QChar::ObjectReplacementCharacter);
    return cutText(*text, kMaxTextUnits);
}

}  // namespace DroppedFileText
