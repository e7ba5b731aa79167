#include "desktop/StopSignals.h"

#include <csignal>
#include <iterator>

namespace lettrova {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

volatile std::sig_atomic_t g_received = 0;
struct sigaction g_previous[std::size(kSignals)];

extern "C" void noteStop(int signal) {
    if (g_received != 0) {
        // Asked twice: the orderly end is stuck, so end as the signal would.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_received = signal;
}

} // namespace

StopSignals::StopSignals() {
    g_received = 0;
    struct sigaction action {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a blocked read returns and the run can end
    for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &g_previous[i]);
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
}

int StopSignals::received() { return g_received; }

} // namespace lettrova
