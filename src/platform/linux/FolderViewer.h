#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/linux/DesktopEntries.h"

// The program that shows folders: the one chosen for folders in the
// mimeapps.list files, else an installed one that declares folders. An
// entry that is no application, or one that shares or sends what it is
// given (a phone link, a Bluetooth sender), never opens a folder, however
// the files rank it.
namespace FolderViewer {

// The mimeapps.list files, the most important first.
QStringList mimeappsLists();
// The entry ids the files choose for `mimeType`, in their order.
QStringList chosenFor(const QString& mimeType, const QStringList& lists);
bool showsFolders(const DesktopEntries::Entry& entry);
std::optional<DesktopEntries::Entry> find(const DesktopEntries& entries, const QStringList& lists);
// Opens the folder with the program `find` gives; the reason, in Polish,
// when there is none or it did not start.
std::optional<QString> open(const QString& path);

}  // namespace FolderViewer
