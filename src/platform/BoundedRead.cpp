#include "platform/BoundedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <cerrno>

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, FileLinks links) {
    return readRegularNativeFile(QFile::encodeName(path), maxBytes, links);
}

std::optional<QByteArray> readRegularNativeFile(const QByteArray& native, qint64 maxBytes,
                                                FileLinks links) {
    // O_NONBLOCK keeps open() from waiting for a FIFO's writer.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY |
                                                  (links == FileLinks::Refuse ? O_NOFOLLOW : 0));
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<QByteArray> result;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxBytes) {
        QByteArray bytes;
        bytes.resize(qsizetype(info.st_size));
        qsizetype done = 0;
        bool ok = true;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // A file that shrank meanwhile gives what it holds; an error gives nothing.
                ok = n == 0;
                break;
            }
            done += n;
        }
        if (ok) {
            bytes.truncate(done);
            result = std::move(bytes);
        }
    }
    ::close(fd);
    return result;
}

QImage decodeImage(const QByteArray& data, QSize fit) {
    QByteArray copy = data;
    QBuffer buffer(&copy);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The header is checked before anything is decoded: a small file can name
    // a huge picture.
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxImagePixels) return {};
    const bool shrink =
        fit.isValid() && (size.width() > fit.width() || size.height() > fit.height());
    // Formats that can decode smaller (JPEG) do so; the rest scale after.
    if (shrink) reader.setScaledSize(size.scaled(fit, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (fit.isValid() && (image.width() > fit.width() || image.height() > fit.height()))
        image = image.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QString cutText(const QString& text, qsizetype maxUnits) {
    if (text.size() <= maxUnits) return text;
    qsizetype end = std::max<qsizetype>(maxUnits, 0);
    if (end > 0 && text.at(end - 1).isHighSurrogate()) --end;
    return text.left(end);
}
