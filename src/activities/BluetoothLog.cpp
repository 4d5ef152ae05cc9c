/*
 * Cleans each message, sends it to the application log at once and hands the finished line to a
 * serial queue that appends it to the file. Time and path are taken on the calling thread, so a
 * line bears the time of the call, not of the append.
 */
#include "activities/BluetoothLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/SerialQueue.h"

Q_LOGGING_CATEGORY(lcBluetooth, "brimlet.bluetooth")

namespace {

SerialQueue& queue() {
    // Never deleted, so it is still there for a flush during shutdown.
    static SerialQueue* q = new SerialQueue("brimlet.btlog");
    return *q;
}

void append(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    if (info.exists() && info.size() > BluetoothLog::kSizeLimit) QFile::remove(path);
    QDir().mkpath(info.absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) file.write(bytes);
}

}  // namespace

QString BluetoothLog::printable(const QString& text) {
    // Works on whole code points, so printable characters beyond 16 bits survive; line breaks are
    // dropped, which keeps a message on one line.
    QList<uint> kept;
    for (uint c : text.toUcs4())
        if (QChar::isPrint(c)) kept.append(c);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size());
}

QString BluetoothLog::line(const QTime& time, const QString& message) {
    return time.toString("HH:mm:ss") + ' ' + printable(message) + '\n';
}

void BluetoothLog::write(const QString& message) {
    const QString clean = printable(message);
    qCInfo(lcBluetooth).noquote() << clean;
    const QByteArray bytes = line(Platform::get<Clock>().now().time(), clean).toUtf8();
    queue().async(
        [path = Platform::get<Paths>().logFile("bluetooth.log"), bytes] { append(path, bytes); });
}

void BluetoothLog::flush() {
    queue().drain();
}
