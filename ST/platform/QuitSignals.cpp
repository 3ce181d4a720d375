#include "ST/platform/QuitSignals.h"
#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t quitSignalled = 0;

void OnQuitSignal(int) {
    quitSignalled = 1;
}

} // namespace

void InstallQuitSignals() {
    struct sigaction sa = {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    // Back to the default action after the first signal: a game that hangs while closing
    // still dies on the second Ctrl+C.
    sa.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        // A signal ignored by whoever started the game (nohup, a background job) stays ignored.
        struct sigaction old = {};
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaction(sig, &sa, nullptr);
    }
    // A write to an X connection the server has closed (the window killed) must fail with
    // EPIPE so that Xlib's I/O error handler saves the puzzle; by default SIGPIPE would end
    // the game before that.
    signal(SIGPIPE, SIG_IGN);
}

bool TakeQuitSignal() {
    if (!quitSignalled) return false;
    quitSignalled = 0;
    return true;
}
