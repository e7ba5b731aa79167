#pragma once
// The real `lettrova` program, headless, driven a command at a time through
// its standard input (`--script -`): a test reads a dump, works out where a
// button is, and taps it in the same run, as a person looking at the screen
// would. Standard error goes to a file; every wait for an answer gives up
// after a time limit, so a stuck program fails the test instead of hanging it.
#include "GameRun.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class GameSession {
public:
    explicit GameSession(const std::vector<std::string>& args);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Writes command lines; commands that print nothing need no answer.
    void send(const std::string& lines);
    // Sends the command and returns its one line of output (null when the
    // program ended first).
    nlohmann::json dump();
    nlohmann::json trace();
    nlohmann::json store();

    // Closes the input, lets the program run to its end and hands back what it
    // printed since the last answer read here, its exit status and stderr. A
    // session not finished by hand finishes as it goes and must exit with 0.
    GameRun finish();
    // Sends the program a signal, as `kill` or Ctrl-C would.
    void signal(int number);
    // As finish(), but the input stays open: the program has to end by itself.
    GameRun awaitEnd();
    // The running program's process id.
    pid_t pid() const { return pid_; }

private:
    nlohmann::json ask(const std::string& command, const std::string& key);
    GameRun end(bool closeInput);
    std::optional<std::string> readLine();

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string buffered_;
    TempDir files_;
    bool finished_ = false;
};

// --- reading dumps

// The first node of a dump for which the test holds, depth first; null if none.
const nlohmann::json* findNode(const nlohmann::json& dump, const std::function<bool(const nlohmann::json&)>& test);
const nlohmann::json* findByType(const nlohmann::json& dump, const std::string& type);
// A menu item by its tag.
const nlohmann::json* findItem(const nlohmann::json& dump, int tag);
// "x y", the centre of a node's box in window points, for down, up and tap.
std::string centreOf(const nlohmann::json& node);

// A new screen takes no touch until it has been up this long (the second tap
// of a double tap must not land on it): a test waits it out before it taps.
constexpr double kNewScreenTouchSeconds = 0.3;
void waitForNewScreen(GameSession& game);

// The grown-ups' gate's hold button where the dump shows it, or null.
const nlohmann::json* gateButtonOf(const nlohmann::json& dump);
// Holds the gate's button for `seconds` of game time (a full hold is 3),
// then lifts the finger and runs a frame.
void holdGateButton(GameSession& game, double seconds);

// Waits out the first menu's splash, taps the Alphabets button where the
// dump shows it, and lets the grid come up; then takes the trace so far and
// waits until the grid takes touches.
void openGridFromMenu(GameSession& game);
