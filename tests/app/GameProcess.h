#pragma once
// The real `lettrova` program, headless, reading its script from a pipe, for
// tests that talk to a run while it goes on: write commands, read the answers
// with a deadline, send it a signal. A process still running at the end is
// killed.
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

class GameProcess {
public:
    // Adds --headless, the content pack and --script - to args.
    explicit GameProcess(const std::vector<std::string>& args);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    bool send(const std::string& lines);
    // The next line the program printed, or nothing when none came in time.
    std::optional<std::string> readLine(double seconds);
    void signal(int number);
    // The exit status, 128 + n when signal n ended the process; nothing when it
    // did not end in time (it is killed then).
    std::optional<int> wait(double seconds);
    std::string stderrText() const;

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string errPath_;
    std::string pending_; // read but not yet handed out
};
