#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// What the PDF library reads from PDF files and the new files it writes of
// them. Every call blocks: run it off the main thread.
class PdfDocuments {
public:
    enum class Written {
        Yes,
        // No file given is a PDF that opens: nothing was written.
        NothingOpened,
        Failed,
    };

    virtual ~PdfDocuments() = default;
    static std::unique_ptr<PdfDocuments> createDefault();

    // The pages of the file; none when it does not open.
    virtual std::optional<int> pageCount(const QString& path) = 0;
    // The text layer of the PDF in `data`, its pages joined by line feeds,
    // read until at least `maxUnits` UTF-16 units are there; none when it
    // does not open or is locked.
    virtual std::optional<QString> text(const QByteArray& data, qsizetype maxUnits) = 0;

    // Each writes `target`, which exists, in place; the files given stay
    // untouched. Every page of the files that open, in order:
    virtual Written merge(const QStringList& files, const QString& target) = 0;
    // Every page turned a quarter clockwise:
    virtual Written rotate(const QString& file, const QString& target) = 0;
    // Images stored as JPEG, at most screen size, and the objects compressed:
    virtual Written compress(const QString& file, const QString& target) = 0;
};
