// The entry point of the PDF module, looked up by name when it is loaded.
#include "platform/linux/pdf/QpdfPopplerDocuments.h"

extern "C" Q_DECL_EXPORT PdfDocuments* brimletCreatePdfDocuments() {
    return new QpdfPopplerDocuments;
}
