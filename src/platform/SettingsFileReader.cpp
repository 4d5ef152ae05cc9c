#include "platform/SettingsFileReader.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdio>
#include <utility>

#include "platform/BoundedRead.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

// Copies set aside are compared with a new one up to this size; a larger
// one is only moved.
constexpr qint64 kMaxComparedBytes = 8 * SettingsFileReader::kMaxFileBytes;

// Whether the file was written within the last kSettleQuiet seconds.
bool writtenLately(const QString& path) {
    const QDateTime modified = QFileInfo(path).lastModified();
    return modified.isValid() && modified.msecsTo(QDateTime::currentDateTime()) <
                                     qint64(SettingsFileReader::kSettleQuiet * 1000);
}

// The digest of a regular file of at most kMaxComparedBytes, read in pieces.
QByteArray digestOfAny(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxComparedBytes) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    return hash.addData(&file) ? hash.result() : QByteArray();
}

// A copy set aside earlier with the same bytes as `path`.
std::optional<QString> sameSetAside(const QString& path) {
    const QFileInfo info(path);
    const qint64 size = info.size();
    QByteArray digest;
    for (const QFileInfo& copy :
         info.dir().entryInfoList({info.fileName() + ".corrupt-*"}, QDir::Files | QDir::Hidden)) {
        if (copy.isSymLink() || copy.size() != size) continue;
        if (digest.isEmpty()) digest = digestOfAny(path);
        if (digest.isEmpty()) return std::nullopt;
        if (digestOfAny(copy.filePath()) == digest) return copy.filePath();
    }
    return std::nullopt;
}

}  // namespace

QByteArray SettingsFileReader::digest(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

SettingsFileRead SettingsFileReader::read(const QString& path, const char* format) {
    const auto found = [](SettingsFileRead::Kind kind) {
        SettingsFileRead out;
        out.kind = kind;
        return out;
    };
    const QFileInfo info(path);
    if (!info.exists()) return found(SettingsFileRead::Absent);
    // A folder or a FIFO in its place is never read, nor moved aside.
    if (!info.isFile()) return found(SettingsFileRead::Unreadable);
    // Far more than settings ever hold; reading it could take the memory of
    // the whole machine.
    if (!fits(info.size())) return found(SettingsFileRead::Damaged);
    const auto text = readRegularFile(path, kMaxFileBytes);
    if (!text) return found(SettingsFileRead::Unreadable);
    auto values = SettingsFileFormat::parse(*text, format);
    SettingsFileRead out = found(values ? SettingsFileRead::Read : SettingsFileRead::Damaged);
    if (values) out.values = std::move(*values);
    out.digest = digest(*text);
    return out;
}

SettingsFileRead SettingsFileReader::readSettled(const QString& path, const QByteArray& known) {
    SettingsFileRead found = read(path, SettingsFileFormat::kSettings);
    bool changed = true;
    for (int reads = 1;
         reads < kSettleReads && found.kind == SettingsFileRead::Damaged &&
         !found.digest.isEmpty() && found.digest != known && (changed || writtenLately(path));
         ++reads) {
        QThread::msleep(static_cast<unsigned long>(kSettleDelay * 1000));
        SettingsFileRead again = read(path, SettingsFileFormat::kSettings);
        changed = again.digest != found.digest;
        found = std::move(again);
    }
    return found;
}

QByteArray SettingsFileReader::digestOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || !fits(info.size())) return {};
    const auto text = readRegularFile(path, kMaxFileBytes);
    return text ? digest(*text) : QByteArray();
}

QString SettingsFileReader::besidePath(const QString& path, const QString& tag) {
    const QString stamp = Platform::get<Clock>().now().toUTC().toString("yyyyMMdd-HHmmss");
    QString aside = path + "." + tag + "-" + stamp;
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = path + "." + tag + "-" + stamp + "-" + QString::number(n);
    return aside;
}

std::optional<QString> SettingsFileReader::setAside(const QString& path) {
    const auto same = sameSetAside(path);
    // Through a link the damaged bytes are copied: the link stays, and the
    // next write goes through it to the file it leads to.
    if (QFileInfo(path).isSymLink()) {
        if (same) return same;
        const QString aside = besidePath(path, "corrupt");
        return QFile::copy(path, aside) ? std::optional(aside) : std::nullopt;
    }
    // Moved onto its earlier copy, the same bytes stay once.
    const QString aside = same ? *same : besidePath(path, "corrupt");
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0)
        return std::nullopt;
    return aside;
}
