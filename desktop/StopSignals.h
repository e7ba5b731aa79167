#pragma once
// SIGTERM and SIGINT end a run the way `quit` does. The handler only notes the
// signal; the run sees it before the next frame or command (a read of the
// script from standard input is interrupted, not restarted) and ends in
// order, settings flushed. A second signal while the first is being handled
// ends the process at once, for a run that hangs on its way out.
namespace lettrova {

class StopSignals {
public:
    // Installs the handlers, forgetting any signal an earlier run received.
    StopSignals();
    // Puts back the handlers that were there before.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked the run to stop, or 0.
    static int received();
};

} // namespace lettrova
