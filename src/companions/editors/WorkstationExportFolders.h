#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Where the music workstations of this desktop put an export by default,
// read from their own files each time it is asked. Ardour exports into the
// "export" folder of the open session, and lists its sessions, newest first,
// in "ardour7/recent" of the user's configuration folder; LMMS proposes the
// "projects" folder of its working folder, named in "~/.lmmsrc.xml". What
// those files hold is only ever taken as paths: entries that are not
// absolute are skipped, and a file that is missing or cannot be read adds
// nothing.
namespace WorkstationExportFolders {

// How many of Ardour's recent sessions are watched.
inline constexpr int kArdourSessions = 5;

// The export folders of the newest sessions of Ardour's recent list: pairs of
// lines, the session's name, then its folder.
QStringList ardourExports(const QByteArray& recent);
// The folder LMMS proposes for an export, from its configuration file.
std::optional<QString> lmmsExports(const QByteArray& config);

// Ardour's folders, then LMMS's, for the user whose home and configuration
// folder are given.
QStringList folders(const QString& home, const QString& configHome);
// The folders whose files name the ones above, beside the home folder: a
// change there may change them.
QStringList sourceFolders(const QString& configHome);

}  // namespace WorkstationExportFolders
