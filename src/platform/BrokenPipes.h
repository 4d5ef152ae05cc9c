#pragma once

// Writes to a pipe or socket whose reader is gone fail with EPIPE instead of
// ending the process: started as `brimlet 2>&1 | less`, quitting the pager
// would otherwise kill Brimlet at its next log line, with changes unsaved.
// A handler that does nothing, not SIG_IGN, so that the programs Brimlet
// starts get the default action back when they are executed.
namespace BrokenPipes {
void survive();
}
