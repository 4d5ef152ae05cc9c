/*
 * Turns byte counts, fractions and folder paths into short texts for display.
 */
#include "send/TransferFormat.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace TransferFormat {

QString byteCount(qint64 bytes) {
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

QString byteCounts(qint64 done, qint64 total) {
    if (total < 1) return QString::fromUtf8("…");
    return byteCount(done) + " / " + byteCount(total);
}

QString folderHint(const QString& path) {
    const QStringList pieces = path.split('/', Qt::SkipEmptyParts);
    // "/home/docs/work" gives "docs › work"; for a single piece the start would be -1, so it is
    // held at 0.
    return pieces.mid(std::max<qsizetype>(0, pieces.size() - 2)).join(QString::fromUtf8(" › "));
}

QString percent(double fraction) {
    return QString::number(static_cast<qint64>(std::round(fraction * 100))) + "%";
}

double progress(qint64 done, qint64 total) {
    if (total < 1) return 0;
    // Divided as doubles, since whole numbers would give 0 until the end: 1 of 4 is 0.25.
    return std::min(1.0, double(done) / double(total));
}

}  // namespace TransferFormat
