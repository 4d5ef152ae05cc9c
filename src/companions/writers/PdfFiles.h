#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// New PDF files made from chosen ones: merged, turned a quarter clockwise or
// made smaller (images as JPEG). A new file goes next to the first chosen
// file as "<name> – <suffix>.pdf", else "<name> – <suffix> 2.pdf" and so on;
// it is written to a temporary file first and then takes a name that is
// still free, never replacing a file. The chosen files stay untouched.
// Everything here blocks: run it off the main thread.
namespace PdfFiles {

struct Outcome {
    enum class Status {
        Written,
        // No chosen file is a PDF that opens: nothing was written.
        NothingOpened,
        WriteFailed,
    };
    Status status = Status::NothingOpened;
    // The new file, when written.
    QString path;
};

// The pages of a PDF; none when it does not open.
std::optional<int> pageCount(const QString& path);

// The n-th name tried for a new file next to `first` (n from 1).
QString outputCandidate(const QString& first, const QString& suffix, int n);

// Every page of the files that open, in order.
Outcome merge(const QStringList& files, const QString& suffix);
Outcome rotate(const QString& file, const QString& suffix);
// Images stored as JPEG, at most screen size, and the file's objects
// compressed.
Outcome compress(const QString& file, const QString& suffix);

// The text of the files that have one, joined by an empty line.
QString text(const QStringList& files);

}  // namespace PdfFiles
