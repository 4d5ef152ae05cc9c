/*
 * Ends processes given by pid or as a QProcess, and reads /proc to list and describe them. Ending
 * by pid goes through `waitAll`, which polls `gone` and records each result in the `ChildEnd` at
 * the same index as its pid. `reap` is handed down that path and decides whether a child's exit
 * status is taken or left. `procState` serves both halves: it judges processes that are not
 * children, and keeps dead ones out of the listings.
 */
#include "support/ChildProcesses.h"

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A file that cannot be opened gives an empty string, which `procState` turns into 0.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The state letter of /proc/<pid>/stat ('R', 'S', 'D', 'Z' …), or 0 when
// there is no such process. The command in brackets may hold any character:
// the state follows its last ')'.
char procState(pid_t pid) {
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size()) return 0;
    // In "7 (a) b) S 1" the last ')' is at index 7, so the state is the 'S' at index 9, past the
    // space.
    return stat[close + 2];
}

// Whether `pid` is gone, reaping it when it is a child of this process and
// `reap` holds. One that is not a child is gone once it is a zombie: only
// its parent can reap it.
bool gone(pid_t pid, bool reap, ChildEnd& end) {
    if (reap) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            end.status = status;
            return true;
        }
        if (r == 0) return false;
    } else {
        siginfo_t info{};
        // WNOWAIT leaves the zombie for its owner to collect. While the child still runs the call
        // also returns 0, but `si_pid` stays 0 and so differs from `pid`.
        if (waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0)
            return info.si_pid == pid;
    }
    // Reached when either wait call failed. ECHILD means the pid is no child to wait for, so /proc
    // decides; after another error, such as EINTR, it counts as still there and the next poll asks
    // again.
    if (errno != ECHILD) return false;
    const char state = procState(pid);
    return state == 0 || state == 'Z' || state == 'X';
}

// Polls until each of `pids` not `done` yet is gone, or `ms` pass.
void waitAll(const std::vector<pid_t>& pids, std::vector<ChildEnd>& ends, bool reap, int ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        bool all = true;
        for (size_t i = 0; i < pids.size(); ++i) {
            // An ended pid is not asked about again: once reaped, its number may belong to a new
            // process.
            if (!ends[i].ended) ends[i].ended = gone(pids[i], reap, ends[i]);
            all = all && ends[i].ended;
        }
        // Tested after a full pass, so even a wait of 0 ms looks at each pid once.
        if (all || Clock::now() >= deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void descend(pid_t pid, std::vector<pid_t>& found) {
    for (pid_t child : ChildProcesses::children(pid)) {
        found.push_back(child);
        descend(child, found);
    }
}

}  // namespace

namespace ChildProcesses {

std::vector<ChildEnd> end(const std::vector<pid_t>& pids, int termGraceMs, bool reap) {
    std::vector<ChildEnd> ends(pids.size());
    for (size_t i = 0; i < pids.size(); ++i) {
        // A pid of 0 or below counts as ended, since kill() would take it for a process group, or
        // -1 for every process it may signal.
        ends[i].ended = pids[i] <= 0 || gone(pids[i], reap, ends[i]);
        if (!ends[i].ended) kill(pids[i], SIGTERM);
    }
    // All were signalled first and share one grace: three that ignore SIGTERM cost 3000 ms by
    // default, not 9000.
    waitAll(pids, ends, reap, termGraceMs);
    bool left = false;
    for (size_t i = 0; i < pids.size(); ++i) {
        if (ends[i].ended) continue;
        kill(pids[i], SIGKILL);
        ends[i].killed = left = true;
    }
    if (left) waitAll(pids, ends, reap, kKillGraceMs);
    return ends;
}

ChildEnd end(pid_t pid, int termGraceMs) {
    return end(std::vector<pid_t>{pid}, termGraceMs).front();
}

ChildEnd await(pid_t pid, int waitMs, int termGraceMs) {
    std::vector<ChildEnd> ends(1);
    waitAll({pid}, ends, true, waitMs);
    return ends.front().ended ? ends.front() : end(pid, termGraceMs);
}

ChildEnd end(QProcess& process, int termGraceMs) {
    ChildEnd result;
    // A program still starting gets time to come up, so that terminate() has a process to reach.
    if (process.state() == QProcess::Starting) process.waitForStarted(termGraceMs);
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(termGraceMs)) {
            result.killed = true;
            process.kill();
            process.waitForFinished(kKillGraceMs);
        }
    }
    // QProcess collects the exit status itself, so `status` stays 0 here.
    result.ended = process.state() == QProcess::NotRunning;
    return result;
}

std::vector<pid_t> children(pid_t parent) {
    // Each thread lists the children it started.
    const std::string tasks = "/proc/" + std::to_string(parent) + "/task";
    std::vector<pid_t> found;
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return found;
    while (const dirent* task = readdir(dir)) {
        if (task->d_name[0] == '.') continue;
        std::istringstream list(readFile(tasks + "/" + task->d_name + "/children"));
        pid_t child = 0;
        while (list >> child) {
            const char state = procState(child);
            if (state != 0 && state != 'Z' && state != 'X') found.push_back(child);
        }
    }
    closedir(dir);
    return found;
}

std::vector<pid_t> descendants(pid_t parent) {
    std::vector<pid_t> found;
    descend(parent, found);
    return found;
}

std::string describe(pid_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    std::string command = readFile(proc + "/cmdline");
    for (char& c : command)
        if (c == '\0') c = ' ';
    while (!command.empty() && command.back() == ' ') command.pop_back();
    // A zombie or a kernel thread has an empty command line; its short name stands in, in
    // brackets.
    if (command.empty()) {
        std::string name = readFile(proc + "/comm");
        if (!name.empty() && name.back() == '\n') name.pop_back();
        command = "[" + name + "]";
    }
    const char state = procState(pid);
    return std::to_string(pid) + " (" + (state ? std::string(1, state) : "gone") + ") " + command;
}

}  // namespace ChildProcesses
