#pragma once

#include <QString>
#include <QStringList>

// Programs Brimlet starts to hand something on (a browser started again to
// pass an address to the one that runs, an application's desktop entry) and
// that then live on their own. What they print goes nowhere: it would land
// in Brimlet's own output, which is its log.
namespace QuietStart {

// Starts the program detached, its standard input, output and error on
// the null device; false when it could not be started.
bool detached(const QString& program, const QStringList& arguments);

}  // namespace QuietStart
