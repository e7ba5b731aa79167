// The first frame comes quickly: the splash, which shows no text, is drawn
// before the text library is loaded, which the menu's first caption loads.
#include "GameSession.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Whether the running program has the library in its memory.
bool hasLoaded(pid_t pid, const std::string& library) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find(library) != std::string::npos) return true;
    }
    return false;
}

const nlohmann::json* findLabel(const nlohmann::json& dump) {
    return findNode(dump, [](const nlohmann::json& n) { return n.value("type", "") == "Label"; });
}

} // namespace

TEST(ColdStart, TheSplashIsDrawnWithoutTheTextLibraryAndTheMenusCaptionsLoadIt) {
    TempDir data;
    GameSession game({"--data-dir", data.path().string(), "--draw", "every"});
    game.send("frames 1\n");
    const nlohmann::json splash = game.dump();
    EXPECT_EQ(findLabel(splash), nullptr) << "the splash shows no text";
    EXPECT_FALSE(hasLoaded(game.pid(), "libSDL2_ttf")) << "nothing needed it yet";

    game.send("wait 1\n");
    const nlohmann::json menu = game.dump();
    const nlohmann::json* caption = findLabel(menu);
    ASSERT_NE(caption, nullptr) << "the menu's buttons have captions";
    EXPECT_FALSE(caption->value("text", "").empty());
    EXPECT_TRUE(hasLoaded(game.pid(), "libSDL2_ttf"));
    EXPECT_EQ(game.finish().exitCode, 0);
}
