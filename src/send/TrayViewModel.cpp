/*
 * Presents the shared shelf to QML and passes the buttons' actions on to the store or a platform
 * service. It keeps no items of its own: the lists are read from the store on each call, and the
 * store's itemsChanged is passed on so that bindings read them again.
 */
#include "send/TrayViewModel.h"

#include <QFileInfo>

#include "platform/FileSharing.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "send/TrayStore.h"

TrayViewModel::TrayViewModel(QObject* parent) : QObject(parent) {
    connect(&TrayStore::shared(), &TrayStore::itemsChanged, this, &TrayViewModel::itemsChanged);
}

QVariantList TrayViewModel::items() const {
    QVariantList list;
    // "folder" is false until the store's check has answered; that answer emits itemsChanged and
    // the list is built anew.
    for (const QUrl& url : TrayStore::shared().items())
        list.append(QVariantMap{{"url", url},
                                {"name", QFileInfo(url.toLocalFile()).fileName()},
                                {"path", url.toLocalFile()},
                                {"folder", TrayStore::shared().isFolder(url)}});
    return list;
}

bool TrayViewModel::empty() const {
    return TrayStore::shared().items().isEmpty();
}

void TrayViewModel::open(const QUrl& url) {
    Platform::get<Workspace>().openUrl(url);
}

void TrayViewModel::remove(const QUrl& url) {
    TrayStore::shared().remove(url);
}

void TrayViewModel::clear() {
    TrayStore::shared().clear();
}

QString TrayViewModel::shareTitle() const {
    return Platform::get<FileSharing>().serviceName();
}

void TrayViewModel::share() {
    TrayStore::shared().shareToDevice();
}
