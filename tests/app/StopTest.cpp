// Ending a run from outside, as `timeout`, a test runner or Ctrl-C does: the
// run ends in order, as quit ends it, whatever it was doing.
#include "GameProcess.h"
#include "GameRun.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <thread>

TEST(Stop, SigtermAndSigintEndAHeadlessRunInOrder) {
    struct Case {
        const char* name;
        int signal;
        const char* before; // what the run is doing when the signal comes
    };
    const Case cases[] = {
        {"SIGTERM while waiting for the next command", SIGTERM, ""},
        {"SIGINT while waiting for the next command", SIGINT, ""},
        {"SIGTERM in an hour-long wait", SIGTERM, "wait 3600\n"},
        {"SIGINT in an hour-long wait", SIGINT, "wait 3600\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        GameProcess game({"--data-dir", data.path().string(), "--device-language", "fr"});
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.send("frames 2\nstore\n"));
        const auto answer = game.readLine(20);
        ASSERT_TRUE(answer) << "the run did not answer\n" << game.stderrText();
        ASSERT_TRUE(game.send(c.before));
        // Long enough to be blocked in the read, or deep in the wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        game.signal(c.signal);

        const auto status = game.wait(5);
        ASSERT_TRUE(status) << "the signal did not end the run\n" << game.stderrText();
        EXPECT_EQ(*status, 128 + c.signal) << game.stderrText();
        const std::string signalName = c.signal == SIGINT ? "SIGINT" : "SIGTERM";
        EXPECT_NE(game.stderrText().find(signalName + " received"), std::string::npos) << game.stderrText();
        std::ifstream settings(data.path() / "settings.json");
        const auto stored = nlohmann::json::parse(settings, nullptr, false);
        EXPECT_EQ(stored, nlohmann::json::parse(*answer).at("store")) << "the settings are on disk as the run had them";
    }
}
