#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

// Reading files and images named from outside (a copied file, a player's
// artwork, a saved index) without letting them stall or exhaust the process.

// Largest picture decoded, in pixels; a bigger one is refused from its header.
inline constexpr qint64 kMaxImagePixels = 64LL * 1000 * 1000;

// Whether a path whose last part is a symbolic link is read through it. A
// path another program names refuses it: the link could lead anywhere.
enum class FileLinks { Follow, Refuse };

// The file's bytes when it is a regular file of at most `maxBytes`: a FIFO,
// a device or a socket is never read, since its read may never end. None
// otherwise. Opening never blocks.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes,
                                          FileLinks links = FileLinks::Follow);
// The same for a path given as the file system's bytes, for names that are
// not valid in the locale's encoding.
std::optional<QByteArray> readRegularNativeFile(const QByteArray& nativePath, qint64 maxBytes,
                                                FileLinks links = FileLinks::Follow);

// Decodes `data` once its header gives a size of at most kMaxImagePixels,
// turned upright; scaled to fit in `fit` (keeping the aspect) when `fit` is
// valid and the image is larger. Null when it does not decode or is too big.
QImage decodeImage(const QByteArray& data, QSize fit = {});

// `text` cut to at most `maxUnits` UTF-16 units, never inside a surrogate
// pair: for texts handed over by other programs.
QString cutText(const QString& text, qsizetype maxUnits);
