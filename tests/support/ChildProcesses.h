#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class QProcess;

// How a helper process the tests started came to its end.
struct ChildEnd {
    bool ended = false;   // it is gone; a child of this process is reaped too
    bool killed = false;  // it outlived SIGTERM's grace and was sent SIGKILL
    int status = 0;       // waitpid's status, when this call reaped it
};

// Ends the helper processes of the tests, each within a deadline: SIGTERM,
// a grace to end, then SIGKILL and a short wait. A helper that ignores
// SIGTERM, or hangs on its way out, holds no test binary.
namespace ChildProcesses {

constexpr int kTermGraceMs = 3000;
// After SIGKILL only a process stuck in the kernel stays.
constexpr int kKillGraceMs = 2000;

// Ends `pids` together, each reaped when it is a child of this process and
// `reap` holds; with `reap` false its exit status stays for its owner (the
// QProcess that started it).
std::vector<ChildEnd> end(const std::vector<pid_t>& pids, int termGraceMs = kTermGraceMs,
                          bool reap = true);
ChildEnd end(pid_t pid, int termGraceMs = kTermGraceMs);
// Gives `pid` `waitMs` to end by itself before ending it as above.
ChildEnd await(pid_t pid, int waitMs, int termGraceMs = kTermGraceMs);
// Ends the QProcess's program the same way.
ChildEnd end(QProcess& process, int termGraceMs = kTermGraceMs);

// The live children of `parent`, and all processes below it, children
// before their own.
std::vector<pid_t> children(pid_t parent);
std::vector<pid_t> descendants(pid_t parent);
// "1234 (S) Xvfb -displayfd 3": the process, its state and its command.
std::string describe(pid_t pid);

}  // namespace ChildProcesses
