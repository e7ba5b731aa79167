/*
 * Keeps the program running behind two pipes, so that a test can send commands, read the JSON
 * answer and decide the next command from it. send() writes to the child's stdin; readLine() cuts
 * its stdout into lines through buffered_, and ask() joins the two for one command and its answer.
 * finish(), awaitEnd() and the destructor all go through end(), which takes the remaining output
 * before it waits for the process. The free functions below search a dump and turn the nodes they
 * find into touch commands.
 */
#include "GameSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

constexpr int kAnswerTimeoutMs = 30000;
constexpr auto kEndTimeout = std::chrono::seconds(30);

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

GameSession::GameSession(const std::vector<std::string>& args) {
    // The program may end on its own (its exit button); writing to it then must not kill the test.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    // Close-on-exec keeps the parent's pipe ends out of the child. If the child inherited the
    // write end of its own stdin, it would never see end of file there after finish() closes the
    // input. The copies made on 0 and 1 by dup2 do not carry the flag and stay open.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "cannot make pipes";
        return;
    }
    std::vector<std::string> argv = {LETTROVA_BIN, "--headless", "--assets", LETTROVA_ASSETS, "--script", "-"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);

    // A file takes any amount of stderr, whereas a pipe that nobody reads during the run could
    // fill up and block the child.
    const std::string errPath = (files_.path() / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), environ) != 0) {
        ADD_FAILURE() << "cannot start " << LETTROVA_BIN;
        // With pid_ at -1, signal() and end() leave the process calls out.
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends. While it held out[1], reading output_ would never
    // report end of file, even with the child gone.
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    output_ = out[0];
}

GameSession::~GameSession() {
    // A session ended by finish() or awaitEnd() leaves the judging of its exit code to the test
    // that called it.
    if (finished_) return;
    // A run that ends badly (a sanitizer's report, a crash on the way out) fails its test.
    const GameRun run = finish();
    EXPECT_EQ(run.exitCode, 0) << "the program ended badly\n" << run.stderrText;
}

void GameSession::send(const std::string& lines) {
    if (input_ < 0) return;
    std::string text = lines;
    // The program reads line by line, so the last command needs its newline too.
    if (!text.empty() && text.back() != '\n') text += '\n';
    const char* at = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // A pipe may take fewer bytes than offered, so the loop goes on from where the last write
        // stopped.
        const ssize_t n = write(input_, at, left);
        if (n <= 0) return; // the program has ended; its answers will be missing
        at += n;
        left -= static_cast<std::size_t>(n);
    }
}

// Hands out one line without its newline, from what is buffered already before reading more: one
// read can bring several lines or just part of one. Nothing is returned at the end of the output,
// after a timeout, or for a last piece that lacks its newline.
std::optional<std::string> GameSession::readLine() {
    for (;;) {
        if (const auto end = buffered_.find('\n'); end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        if (output_ < 0) return std::nullopt;
        pollfd ready{output_, POLLIN, 0};
        // The time limit starts anew for each wait, so it bounds the silence between two chunks
        // and not the whole answer. A closed pipe also wakes poll, and read then returns 0.
        if (poll(&ready, 1, kAnswerTimeoutMs) <= 0) {
            ADD_FAILURE() << "no answer from the program within " << kAnswerTimeoutMs << " ms";
            return std::nullopt;
        }
        char chunk[65536];
        const ssize_t n = read(output_, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        buffered_.append(chunk, static_cast<std::size_t>(n));
    }
}

// Sends the command and reads on to the first object that has the key, returning the value under
// it: {"dump": X} gives X. Lines passed over on the way are dropped and will not turn up in the
// outputs of finish(). A null result lets searches such as findNode() simply find nothing.
nlohmann::json GameSession::ask(const std::string& command, const std::string& key) {
    send(command);
    while (auto line = readLine()) {
        auto doc = nlohmann::json::parse(*line, nullptr, false);
        if (doc.is_object() && doc.contains(key)) return doc.at(key);
    }
    ADD_FAILURE() << "the program ended before answering '" << command << "'";
    return nullptr;
}

nlohmann::json GameSession::dump() { return ask("dump", "dump"); }
nlohmann::json GameSession::trace() { return ask("trace", "trace"); }
nlohmann::json GameSession::store() { return ask("store", "store"); }

GameRun GameSession::finish() { return end(true); }

GameRun GameSession::awaitEnd() { return end(false); }

void GameSession::signal(int number) {
    if (pid_ > 0) kill(pid_, number);
}

GameRun GameSession::end(bool closeInput) {
    GameRun run;
    // A second call finds nothing left to collect and returns an empty run with exit code -1.
    if (finished_) return run;
    finished_ = true;
    // Closing the input shows the program the end of its script. awaitEnd() skips this step, so
    // there the end has to come from something else, such as a button or a signal.
    if (closeInput && input_ >= 0) {
        close(input_);
        input_ = -1;
    }
    // The output is read to its end before the wait below; a child still blocked on a full pipe
    // could not exit.
    while (auto line = readLine()) {
        auto doc = nlohmann::json::parse(*line, nullptr, false);
        if (!doc.is_discarded()) run.outputs.push_back(std::move(doc));
    }
    if (output_ >= 0) close(output_);
    output_ = -1;
    if (pid_ > 0) {
        int status = 0;
        // The limit runs from the end of the output, not from the start of the session.
        const auto deadline = std::chrono::steady_clock::now() + kEndTimeout;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the program did not end";
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // After awaitEnd() the input is still open here; it is closed only once the child has ended.
    if (input_ >= 0) close(input_);
    input_ = -1;
    // Read after the child has been waited for, so its last messages are in the file.
    run.stderrText = readFile(files_.path() / "stderr.txt");
    return run;
}

// --- reading dumps

const nlohmann::json* findNode(const nlohmann::json& dump, const std::function<bool(const nlohmann::json&)>& test) {
    // Also takes the null that ask() returns on failure. The result points into the dump passed
    // in, so the caller must keep that dump in a variable for as long as it uses the pointer.
    if (!dump.is_object()) return nullptr;
    if (test(dump)) return &dump;
    if (dump.contains("children")) {
        for (const auto& child : dump.at("children")) {
            if (const auto* found = findNode(child, test)) return found;
        }
    }
    return nullptr;
}

const nlohmann::json* findByType(const nlohmann::json& dump, const std::string& type) {
    return findNode(dump, [&type](const nlohmann::json& node) { return node.value("type", "") == type; });
}

const nlohmann::json* findItem(const nlohmann::json& dump, int tag) {
    return findNode(dump, [tag](const nlohmann::json& node) {
        // A tag alone may also belong to a node that is no menu item, so the node must have an
        // "enabled" key as well.
        return node.value("tag", -1) == tag && node.contains("enabled");
    });
}

// The box is x, y, width, height: [100, 40, 60, 20] gives "130.000000 50.000000".
std::string centreOf(const nlohmann::json& node) {
    const auto& box = node.at("box");
    const double x = box[0].get<double>() + box[2].get<double>() / 2;
    const double y = box[1].get<double>() + box[3].get<double>() / 2;
    return std::to_string(x) + " " + std::to_string(y);
}

void openGridFromMenu(GameSession& game) {
    game.send("wait 0.6");
    const nlohmann::json menu = game.dump();
    const nlohmann::json* alphabets = findItem(menu, 0);
    // ASSERT leaves only this function; the test that called it runs on with the failure noted.
    ASSERT_NE(alphabets, nullptr) << "no Alphabets button in the menu";
    game.send("tap " + centreOf(*alphabets) + "\nframes 1");
    game.trace();
    waitForNewScreen(game);
}

const nlohmann::json* gateButtonOf(const nlohmann::json& dump) {
    const nlohmann::json* gate = findByType(dump, "ZuParentGate");
    // Searches below the gate alone, so a button of that type elsewhere in the dump is not taken.
    return gate ? findByType(*gate, "ZuParentButton") : nullptr;
}

void holdGateButton(GameSession& game, double seconds) {
    const nlohmann::json dump = game.dump();
    const nlohmann::json* button = gateButtonOf(dump);
    ASSERT_NE(button, nullptr) << "no grown-ups' gate shows";
    // The finger goes down and up at the same point, worked out once from the dump before the
    // hold.
    const std::string at = centreOf(*button);
    game.send("down " + at + "\nwait " + std::to_string(seconds) + "\nup " + at + "\nframes 1");
}

void waitForNewScreen(GameSession& game) { game.send("wait " + std::to_string(kNewScreenTouchSeconds)); }
