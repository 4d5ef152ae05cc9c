#pragma once

#include <QString>
#include <QtGlobal>

// The texts of transfers on the send tiles and the transfer card.
namespace TransferFormat {

// "…" until the total is known, else "done / total" in decimal units.
QString byteCounts(qint64 done, qint64 total);
QString byteCount(qint64 bytes);
// The last two pieces of a folder path joined with " › ".
QString folderHint(const QString& path);
// The percentage, halves rounded away from zero: 0.005 → "1%".
QString percent(double fraction);
// done / total capped at 1; 0 while the total is unknown.
double progress(qint64 done, qint64 total);

}  // namespace TransferFormat
