#pragma once

#include "platform/PdfDocuments.h"

// PDF files read and written through qpdf, their text read through
// poppler.
class QpdfPopplerDocuments : public PdfDocuments {
public:
    std::optional<int> pageCount(const QString& path) override;
    std::optional<QString> text(const QByteArray& data, qsizetype maxUnits) override;
    Written merge(const QStringList& files, const QString& target) override;
    Written rotate(const QString& file, const QString& target) override;
    Written compress(const QString& file, const QString& target) override;
};
