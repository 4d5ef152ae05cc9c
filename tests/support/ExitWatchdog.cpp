/*
 * Guards the end of a test binary with a detached thread that sleeps for the deadline. If the
 * process is still there when it wakes, it reports the phase last set, the threads listed in /proc
 * and the descendant processes, then kills those processes and exits with the given result. The
 * main thread and the watchdog share only the phase pointer, which is atomic.
 */
#include "support/ExitWatchdog.h"

#include <dirent.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/ChildProcesses.h"

namespace {

constexpr int kDeadlineMs = 15000;

std::atomic<const char*> currentPhase{"after the last test"};

std::string firstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// Each thread with its name, its state and where in the kernel it waits.
std::string threads() {
    std::string list;
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return list;
    while (const dirent* task = readdir(dir)) {
        if (task->d_name[0] == '.') continue;
        const std::string path = std::string("/proc/self/task/") + task->d_name;
        const std::string stat = firstLine(path + "/stat");
        // The thread name stands in parentheses and may itself hold one, so the last is sought: in
        // "12 (a) b) S 1" the state S comes two characters after it.
        const auto close = stat.rfind(')');
        const char state =
            close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
        list += std::string("  thread ") + task->d_name + " \"" + firstLine(path + "/comm") +
                "\" (" + state + ") in " + firstLine(path + "/wchan") +
                (std::atoi(task->d_name) == getpid() ? "  <- the main thread" : "") + "\n";
    }
    closedir(dir);
    return list;
}

void writeAll(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text, so the rest is tried again; an error gives up,
        // so that the report cannot hold back the exit.
        const ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

}  // namespace

namespace ExitWatchdog {

void phase(const char* what) {
    currentPhase = what;
}

void arm(int result) {
    const char* configured = std::getenv("BRIMLET_TEST_EXIT_DEADLINE_MS");
    // Unset, zero, negative or non-numeric values fall back to kDeadlineMs.
    const int deadlineMs =
        configured && std::atoi(configured) > 0 ? std::atoi(configured) : kDeadlineMs;
    // Detached: a process that ends in time takes it along.
    std::thread([result, deadlineMs] {
        pthread_setname_np(pthread_self(), "exit-watchdog");
        std::this_thread::sleep_for(std::chrono::milliseconds(deadlineMs));
        std::ostringstream report;
        report << "ExitWatchdog: the test binary has not ended " << deadlineMs
               << " ms after its last test, while " << currentPhase.load()
               << "; it ends now with the tests' result (" << result << ").\n";
        report << threads();
        const std::vector<pid_t> left = ChildProcesses::descendants(getpid());
        for (pid_t pid : left) report << "  process " << ChildProcesses::describe(pid) << "\n";
        writeAll(report.str());
        for (pid_t pid : left) kill(pid, SIGKILL);
        // _exit runs no exit handlers or static destructors, since the process may be hanging in
        // one of them.
        _exit(result);
    }).detach();
}

}  // namespace ExitWatchdog
