/*
 * Runs the program as a child with pipes on its input and output and a temporary file for its
 * errors. The constructor starts it; when a step of that fails, pid_ stays at -1 and started() is
 * false. send writes commands, while readLine gathers output in pending_ and hands it out line by
 * line. wait collects the exit status and resets pid_, after which signal and the destructor's
 * kill have no target.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point after(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

} // namespace

GameProcess::GameProcess(const std::vector<std::string>& args) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lettrova-process-stderr-XXXXXX").string();
    // mkstemp replaces the X's in pattern itself and creates the file. Only the name is kept, and
    // the child can open it below without O_CREAT.
    const int err = ::mkstemp(pattern.data());
    if (err < 0) return;
    ::close(err);
    errPath_ = pattern;

    int in[2], out[2];
    // Close-on-exec keeps the parent's pipe ends out of the child. If the child held the write end
    // of its own input, it would never see that input end.
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    std::vector<std::string> argv = {LETTROVA_BIN, "--headless", "--assets", LETTROVA_ASSETS, "--script", "-"};
    argv.insert(argv.end(), args.begin(), args.end());
    // raw points into the strings of argv, so argv must not change until the spawn is done. The
    // null pointer at the end marks the end of the list.
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_TRUNC, 0);
    // On failure the content of pid_ is not defined, hence the reset.
    if (posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    if (input_ >= 0) ::close(input_);
    if (output_ >= 0) ::close(output_);
    if (!errPath_.empty()) std::filesystem::remove(errPath_);
}

bool GameProcess::send(const std::string& lines) {
    size_t done = 0;
    // write may take only part of the text, so the loop goes on from done. No newline is added:
    // the caller must end each command itself.
    while (input_ >= 0 && done < lines.size()) {
        const ssize_t n = ::write(input_, lines.data() + done, lines.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return done == lines.size();
}

std::optional<std::string> GameProcess::readLine(double seconds) {
    const auto deadline = after(seconds);
    while (true) {
        // Looked at before any reading, since one read can bring several lines. From "a\nb\nc"
        // come "a" and "b", and "c" stays until its newline arrives.
        if (const size_t end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        // Worked out anew on each pass, so output that trickles in cannot stretch the deadline.
        // Less than a millisecond left rounds down to 0 and counts as over.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || output_ < 0) return std::nullopt;
        pollfd ready{output_, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(output_, buffer, sizeof buffer);
        if (n <= 0) return std::nullopt; // the program closed its output
        pending_.append(buffer, static_cast<size_t>(n));
    }
}

void GameProcess::signal(int number) {
    if (pid_ > 0) ::kill(pid_, number);
}

std::optional<int> GameProcess::wait(double seconds) {
    if (pid_ <= 0) return std::nullopt;
    const auto deadline = after(seconds);
    while (true) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // The status has been collected and the system may reuse the number, so it must not be
            // signalled again.
            pid_ = -1;
            // A program ended by signal 15 gives 128 + 15 = 143.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        // pid_ is kept on a timeout, so a later wait can try again and the destructor still ends
        // the process.
        if (done < 0 || Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string GameProcess::stderrText() const {
    std::ifstream in(errPath_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
