#pragma once

#include <QString>
#include <QStringList>

// How an address reaches a browser that runs: its program started again with
// the options of the running process's own command line (its profile
// folder, and the flags without which it would not start, such as Chromium's
// sandbox switch as root), which hands the address to that process and
// exits. The addresses, files and site windows it was started with are left
// out, and so are the options that ask for a browser of its own.
namespace BrowserCommandLine {

// The arguments of the new start; `running` is the process's command line
// without the program. Empty for an address that would read as an option.
QStringList handOff(const QStringList& running, const QString& address);

// A command line as /proc gives it: arguments ended by zero bytes, or one
// text of them all, as Chromium leaves its own.
QStringList split(const QByteArray& procCmdline);

}  // namespace BrowserCommandLine
