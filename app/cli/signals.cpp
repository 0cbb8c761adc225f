#include "app/cli/signals.h"

#include <csignal>

namespace app {

namespace {

volatile std::sig_atomic_t signalled = 0;

extern "C" void askToQuit(int signal) {
    if (signalled) {
        // The run did not come back from the first: end it the default way.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    signalled = 1;
}

} // namespace

void quitOnSignals() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    std::signal(SIGINT, askToQuit);
    std::signal(SIGTERM, askToQuit);
}

bool quitSignalled() { return signalled != 0; }

} // namespace app
