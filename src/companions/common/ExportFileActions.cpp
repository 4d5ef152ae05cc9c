/*
 * Passes what a QML view asks for a finished file on to the platform's workspace and sharing
 * services. Opening, revealing and sharing do nothing for a URL that is not a local file. When a
 * reveal fails, its reason goes into one notice shared by the whole process, and each instance
 * repeats that notice's change as its own signal, so views read the same text.
 */
#include "companions/common/ExportFileActions.h"

#include <QQmlEngine>

#include "core/TimedNotice.h"
#include "platform/FileSharing.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/Workspace.h"

namespace {

// One for every view: a card gone by the time the answer comes still has
// the reason told where the next one asks.
class RevealNotice : public TimedNotice {};

RevealNotice& revealNotice() {
    return ServiceRegistry::get<RevealNotice>();
}

}  // namespace

// The QML engine takes ownership of the singleton returned here.
ExportFileActions* ExportFileActions::create(QQmlEngine*, QJSEngine*) {
    return new ExportFileActions;
}

ExportFileActions::ExportFileActions() {
    connect(&revealNotice(), &TimedNotice::changed, this, &ExportFileActions::revealFailureChanged);
}

void ExportFileActions::open(const QUrl& file) {
    if (file.isLocalFile()) Platform::get<Workspace>().openUrl(file);
}

void ExportFileActions::reveal(const QUrl& file) {
    if (!file.isLocalFile()) return;
    RevealNotice& notice = revealNotice();
    Platform::get<Workspace>().revealFile(file.toLocalFile(), &notice,
                                          [&notice](const QString& why) { notice.show(why); });
}

QString ExportFileActions::revealFailure() {
    return revealNotice().text();
}

QString ExportFileActions::shareTitle() const {
    return Platform::get<FileSharing>().serviceName();
}

void ExportFileActions::share(const QUrl& file) {
    FileSharing& sharing = Platform::get<FileSharing>();
    if (file.isLocalFile() && sharing.isAvailable()) sharing.share({file});
}

QVariantMap ExportFileActions::dragData(const QUrl& file) {
    // A URI list ends its lines with CR LF, and full encoding keeps a path with spaces in one
    // piece: "a b.mov" leaves as "a%20b.mov".
    return {{"text/uri-list", file.toString(QUrl::FullyEncoded) + "\r\n"}};
}
