/*
 * Carries a signal out of its handler, where little may be called, into the Qt event loop.
 * onSignal writes the number as one byte to a pipe, and the notifier on the other end wakes
 * takeRequest, which emits it. The pipe's write end and the previous actions are global to the
 * process, so one instance at a time can handle signals.
 */
#include "platform/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

// Where the handler writes: the one open instance's pipe.
std::atomic<int> writeEnd{-1};
std::array<struct sigaction, kSignals.size()> previousActions{};

void onSignal(int number) {
    const int savedErrno = errno;
    const char byte = static_cast<char>(number);
    // A full pipe already holds a request: dropping this one loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd.load(), &byte, 1);
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    // A second instance stops here with its pipe still at -1, so its destructor leaves the first
    // one's writeEnd alone.
    if (writeEnd.load() != -1 || ::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("TerminationSignals: the signals are taken already or no pipe is left");
        return;
    }
    // Set before the handlers are installed, so none of them finds -1.
    writeEnd.store(m_pipe[1]);
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::takeRequest);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &action, &previousActions[i]);
    m_handling = true;
}

TerminationSignals::~TerminationSignals() {
    restorePreviousActions();
    if (m_pipe[0] == -1) return;
    writeEnd.store(-1);
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void TerminationSignals::restorePreviousActions() {
    if (!m_handling) return;
    m_handling = false;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &previousActions[i], nullptr);
}

void TerminationSignals::takeRequest() {
    char byte = 0;
    // Waiting bytes merge into one request with the last number: 15 then 2 emits 2.
    bool any = false;
    while (::read(m_pipe[0], &byte, 1) == 1) any = true;
    if (!any || !m_handling) return;
    // Done before emitting, so a signal during a slow slot already meets the previous action.
    restorePreviousActions();
    emit requested(static_cast<unsigned char>(byte));
}
