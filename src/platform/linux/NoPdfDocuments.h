#pragma once

#include "platform/PdfDocuments.h"

// Where the PDF module is missing: no PDF opens, and no new one is written.
class NoPdfDocuments : public PdfDocuments {
public:
    std::optional<int> pageCount(const QString&) override { return std::nullopt; }
    std::optional<QString> text(const QByteArray&, qsizetype) override { return std::nullopt; }
    Written merge(const QStringList&, const QString&) override { return Written::Failed; }
    Written rotate(const QString&, const QString&) override { return Written::Failed; }
    Written compress(const QString&, const QString&) override { return Written::Failed; }
};
