#include "companions/common/ExportFileActions.h"

#include <QQmlEngine>

#include "platform/FileSharing.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"

ExportFileActions* ExportFileActions::create(QQmlEngine*, QJSEngine*) {
    return new ExportFileActions;
}

void ExportFileActions::open(const QUrl& file) {
    if (file.isLocalFile()) Platform::get<Workspace>().openUrl(file);
}

void ExportFileActions::reveal(const QUrl& file) {
    if (file.isLocalFile()) Platform::get<Workspace>().revealFile(file.toLocalFile());
}

QString ExportFileActions::shareTitle() const {
    return Platform::get<FileSharing>().serviceName();
}

void ExportFileActions::share(const QUrl& file) {
    FileSharing& sharing = Platform::get<FileSharing>();
    if (file.isLocalFile() && sharing.isAvailable()) sharing.share({file});
}

QVariantMap ExportFileActions::dragData(const QUrl& file) {
    return {{"text/uri-list", file.toString(QUrl::FullyEncoded) + "\r\n"}};
}
