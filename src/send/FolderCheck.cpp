/*
 * Looks up the URLs one after another on the serial queue and hands the kinds back through the
 * receiver.
 */
#include "send/FolderCheck.h"

#include <QFile>

#include "platform/FileOperations.h"
#include "platform/FileSystemType.h"
#include "platform/Platform.h"

void FolderCheck::check(QObject* receiver, const QList<QUrl>& urls,
                        std::function<void(QList<Kind>)> done) {
    m_queue.run<QList<Kind>>(
        receiver,
        [urls] {
            FileOperations& files = Platform::get<FileOperations>();
            QList<Kind> kinds;
            for (const QUrl& url : urls) {
                Kind kind;
                // A URL that is not local, or whose stat fails, keeps the default kind, false
                // throughout, so the answer still has an element for it.
                struct stat st {};
                if (url.isLocalFile() &&
                    files.stat(QFile::encodeName(url.toLocalFile()).constData(), &st) == 0) {
                    kind.exists = true;
                    kind.folder = S_ISDIR(st.st_mode);
                    // The file system type is looked up for folders alone.
                    if (kind.folder)
                        kind.network =
                            FileSystemType::isNetwork(FileSystemType().of(url.toLocalFile()));
                }
                kinds.append(kind);
            }
            return kinds;
        },
        std::move(done));
}
