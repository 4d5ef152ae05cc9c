/*
 * Makes new PDFs beside a chosen one: PdfDocuments does the page work, the code here the file
 * handling. merge, rotate and compress differ only in the call they wrap in a lambda. writeNext
 * runs that call on a temporary file and renames the file once it is complete, so a half-written
 * result never shows under a final name. text goes another way, through DroppedFileText, and
 * creates no file.
 */
#include "companions/writers/PdfFiles.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <functional>

#include "assistant/DroppedFileText.h"
#include "platform/AtomicFile.h"
#include "platform/FileOperations.h"
#include "platform/PdfDocuments.h"
#include "platform/Platform.h"

namespace {

using Status = PdfFiles::Outcome::Status;

// Names tried before giving up on a folder full of earlier results.
constexpr int kMaxCandidates = 10000;

// Has `make` write a temporary file next to `first` and gives it the first
// free name there.
PdfFiles::Outcome writeNext(const std::function<PdfDocuments::Written(const QString&)>& make,
                            const QString& first, const QString& suffix) {
    const QString folder = QFileInfo(first).absolutePath();
    // Made in the target folder because a rename works only within one file system. The object
    // removes its file when it goes out of scope, which cleans up after each early return.
    QTemporaryFile temporary(QDir(folder).filePath(".brimlet-pdf-XXXXXX"));
    if (!temporary.open()) return {Status::WriteFailed, {}};
    temporary.close();
    switch (make(temporary.fileName())) {
        case PdfDocuments::Written::Yes:
            break;
        case PdfDocuments::Written::NothingOpened:
            // The default Outcome: status NothingOpened and no path.
            return {};
        case PdfDocuments::Written::Failed:
            return {Status::WriteFailed, {}};
    }
    // QTemporaryFile creates its file readable by the owner alone. The mode is set before the
    // rename, so the result has it from the moment it appears.
    if (chmod(QFile::encodeName(temporary.fileName()).constData(), newFileMode()) != 0)
        return {Status::WriteFailed, {}};
    FileOperations& files = Platform::get<FileOperations>();
    for (int n = 1; n <= kMaxCandidates; ++n) {
        const QString candidate = PdfFiles::outputCandidate(first, suffix, n);
        // Saves a pointless attempt on a name seen to be taken; the rename that refuses to replace
        // is what protects an existing file.
        if (QFileInfo::exists(candidate)) continue;
        if (files.renameNoReplace(QFile::encodeName(temporary.fileName()).constData(),
                                  QFile::encodeName(candidate).constData()) == 0)
            return {Status::Written, candidate};
        // EEXIST means the name was taken after the check above, so the next number is tried.
        // Another error has nothing to do with the name, so the search ends.
        if (errno != EEXIST) break;
    }
    return {Status::WriteFailed, {}};
}

PdfDocuments& documents() {
    return Platform::get<PdfDocuments>();
}

}  // namespace

namespace PdfFiles {

std::optional<int> pageCount(const QString& path) {
    return documents().pageCount(path);
}

// Only the last extension is dropped, and the number appears from 2 on: for "/d/a.v2.pdf" and
// suffix "x", n = 1 gives "/d/a.v2 – x.pdf" and n = 2 gives "/d/a.v2 – x 2.pdf".
QString outputCandidate(const QString& first, const QString& suffix, int n) {
    const QFileInfo base(first);
    const QString name = base.completeBaseName() + QString::fromUtf8(" – ") + suffix +
                         (n > 1 ? u' ' + QString::number(n) : QString()) + ".pdf";
    return QDir(base.absolutePath()).filePath(name);
}

Outcome merge(const QStringList& files, const QString& suffix) {
    // Must come before files.first(), which needs a non-empty list.
    if (files.isEmpty()) return {};
    // Capturing by reference is fine here, as writeNext calls the lambda before it returns and
    // does not keep it.
    return writeNext([&files](const QString& target) { return documents().merge(files, target); },
                     files.first(), suffix);
}

Outcome rotate(const QString& file, const QString& suffix) {
    return writeNext([&file](const QString& target) { return documents().rotate(file, target); },
                     file, suffix);
}

Outcome compress(const QString& file, const QString& suffix) {
    return writeNext([&file](const QString& target) { return documents().compress(file, target); },
                     file, suffix);
}

// A file with no text, or with white space alone, is skipped and leaves no gap in the result. The
// other texts are joined untrimmed.
QString text(const QStringList& files) {
    QStringList texts;
    for (const QString& path : files)
        if (const auto text = DroppedFileText::read(path); text && !text->trimmed().isEmpty())
            texts.append(*text);
    return texts.join("\n\n");
}

}  // namespace PdfFiles
