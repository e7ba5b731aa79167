// Ending a run from outside, as `timeout`, a test runner or Ctrl-C does: the
// run ends in order, as quit ends it, whatever it was doing.
#include "tests/app/support/GameRun.h"
#include "tests/app/support/GameSession.h"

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
        {"SIGTERM in an hour-long wait", SIGTERM, "wait 3600"},
        {"SIGINT in an hour-long wait", SIGINT, "wait 3600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        GameSession game({"--data-dir", data.path().string(), "--device-language", "fr"});
        game.send("frames 2");
        const nlohmann::json store = game.store();
        ASSERT_TRUE(store.is_object()) << "the run did not answer";
        if (*c.before) game.send(c.before);
        // Long enough to be blocked in the read, or deep in the wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        game.signal(c.signal);

        // The input stays open: only the signal can end the run.
        const GameRun run = game.awaitEnd();
        ASSERT_EQ(run.exitCode, 128 + c.signal) << run.stderrText;
        const std::string signalName = c.signal == SIGINT ? "SIGINT" : "SIGTERM";
        EXPECT_NE(run.stderrText.find(signalName + " received"), std::string::npos) << run.stderrText;
        std::ifstream settings(data.path() / "settings.json");
        const auto stored = nlohmann::json::parse(settings, nullptr, false);
        ASSERT_TRUE(stored.is_object()) << "the settings file is whole";
        EXPECT_EQ(stored.value("language", -1), store.value("language", -2));
        EXPECT_EQ(stored.value("langDetected", false), true);
    }
}
