// Headless runs draw only for screenshots unless asked to draw every frame;
// what the game does must not depend on it.
#include "tests/app/support/GameRun.h"

#include <gtest/gtest.h>

TEST(HeadlessDrawing, DrawingEveryFrameChangesNeitherTheDumpsNorTheTrace) {
    const std::string script = "wait 1\ndump\ntap 0.5w 0.5h\nwait 0.7\ndump\ntrace\nstore\n";
    std::vector<GameRun> runs;
    for (const char* draw : {"on-demand", "every"}) {
        TempDir data;
        runs.push_back(runGame({"--data-dir", data.path().string(), "--seed", "3", "--draw", draw}, script));
        ASSERT_EQ(runs.back().exitCode, 0) << draw << ": " << runs.back().stderrText;
    }
    ASSERT_EQ(runs[0].outputs.size(), 4u);
    for (std::size_t i = 0; i < runs[0].outputs.size(); ++i) {
        EXPECT_EQ(runs[0].outputs[i], runs[1].outputs[i]) << "output " << i;
    }
}
