/*
 * Replaces SIGPIPE's fatal default with an empty handler.
 */
#include "platform/BrokenPipes.h"

#include <csignal>

namespace {

void onBrokenPipe(int) {}

}  // namespace

void BrokenPipes::survive() {
    struct sigaction action {};
    action.sa_handler = onBrokenPipe;
    sigemptyset(&action.sa_mask);
    // Lets calls such as read resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}
