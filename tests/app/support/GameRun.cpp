/*
 * Runs the program as a child process on a script file and turns what it printed into JSON
 * documents for a test to search. runGame() puts the script, stdout and stderr in files of a
 * TempDir, spawns the child, polls for its end against a deadline, and reads the files only
 * afterwards. Files rather than pipes mean that a child printing a lot cannot block on a full pipe
 * while the parent merely waits. The results are copied into a GameRun before the directory goes,
 * and nth() and traceEvents() then search them.
 */
#include "GameRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>
#include <random>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

// Far beyond any run of these tests, and below ctest's time limit.
constexpr auto kRunDeadline = std::chrono::seconds(30);

// The process id keeps test processes running side by side apart, and the random number keeps
// apart the directories one process makes.
TempDir::TempDir() {
    std::random_device random;
    path_ = fs::temp_directory_path() / ("lettrova-app-test-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(random()));
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    // The overload with an error code reports trouble without throwing; an exception leaving a
    // destructor would end the test program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

const nlohmann::json& GameRun::nth(const std::string& key, size_t n) const {
    // Static, because the caller gets a reference that has to outlive this call. It is a JSON
    // null.
    static const nlohmann::json missing;
    for (const auto& out : outputs) {
        if (out.is_object() && out.contains(key)) {
            // n counts down over the matching outputs only: for nth("dump", 1) the first dump
            // lowers n to 0 and the second is returned.
            if (n == 0) return out.at(key);
            --n;
        }
    }
    ADD_FAILURE() << "no output #" << n << " with key " << key << "\nstderr:\n" << stderrText;
    return missing;
}

std::vector<nlohmann::json> GameRun::traceEvents() const {
    std::vector<nlohmann::json> events;
    for (const auto& out : outputs) {
        if (out.is_object() && out.contains("trace"))
            for (const auto& e : out.at("trace")) events.push_back(e);
    }
    return events;
}

static std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

GameRun runGame(const std::vector<std::string>& args, const std::string& script) {
    TempDir io;
    const fs::path scriptPath = io.path() / "script.txt";
    const fs::path outPath = io.path() / "stdout.txt";
    const fs::path errPath = io.path() / "stderr.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the child opens it.
    std::ofstream(scriptPath) << script;

    std::vector<std::string> argv = {LETTROVA_BIN, "--headless", "--assets", LETTROVA_ASSETS, "--script",
                                     scriptPath.string()};
    // The caller's arguments come after the defaults, so a root from FixturePack::args() follows
    // the default one.
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    // The pointers lead into argv's strings, so argv must not change from here until the spawn.
    // The list has to end in a null pointer.
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    GameRun run;
    bool timedOut = false;
    // When the spawn reports an error, exitCode keeps its -1.
    if (posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ) == 0) {
        // A run that hangs is stopped here, so the test reports it and goes on.
        const auto deadline = std::chrono::steady_clock::now() + kRunDeadline;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                timedOut = true;
                kill(pid, SIGKILL);
                // Collects the killed child, so that no zombie stays behind and status holds how
                // it ended.
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A death by signal is given as a shell would give it: SIGKILL, number 9, becomes 137.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);

    std::istringstream lines(readAll(outPath));
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, a line that is not JSON gives a discarded value and is skipped.
        auto doc = nlohmann::json::parse(line, nullptr, false);
        if (!doc.is_discarded()) run.outputs.push_back(std::move(doc));
    }
    run.stderrText = readAll(errPath);
    if (timedOut) run.stderrText += "\n(the run did not end within the test's deadline and was killed)";
    return run;
}

void writeSettings(const TempDir& data, const nlohmann::json& settings) {
    std::ofstream(data.path() / "settings.json") << settings.dump();
}

void forEachNode(const nlohmann::json& node, const std::function<void(const nlohmann::json&)>& visit) {
    visit(node);
    if (node.contains("children"))
        for (const auto& child : node.at("children")) forEachNode(child, visit);
}
