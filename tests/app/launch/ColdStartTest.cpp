// The first frame comes quickly: the splash, a JPEG without text, is drawn
// before the text library and the picture library for other formats are
// loaded, which the menu's captions and its PNG buttons load;
// the menu's pictures are decoded while the splash shows, after its first
// frame, so neither that frame nor the one that builds the menu pays for them;
// a first launch's settings go to disk in one write.
#include "tests/app/support/GameSession.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Whether the running program has the library in its memory.
bool hasLoaded(pid_t pid, const std::string& library) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find(library) != std::string::npos) return true;
    }
    return false;
}

// When each file was first opened, by its name, from a trace.
std::map<std::string, double> openedAt(const nlohmann::json& events) {
    std::map<std::string, double> at;
    for (const auto& e : events) {
        if (e.value("kind", "") == "file") at.emplace(e.value("name", ""), e.value("t", -1.0));
    }
    return at;
}

const nlohmann::json* findLabel(const nlohmann::json& dump) {
    return findNode(dump, [](const nlohmann::json& n) { return n.value("type", "") == "Label"; });
}

} // namespace

TEST(ColdStart, TheSplashIsDrawnBeforeTheTextAndPictureLibrariesAreLoadedAndTheMenuLoadsThem) {
    const char* const libraries[] = {"libSDL2_ttf", "libSDL2_image"};
    TempDir data;
    GameSession game({"--data-dir", data.path().string(), "--draw", "every"});
    game.send("frames 1\n");
    const nlohmann::json splash = game.dump();
    EXPECT_EQ(findLabel(splash), nullptr) << "the splash shows no text";
    for (const char* library : libraries) EXPECT_FALSE(hasLoaded(game.pid(), library)) << library << ": nothing needed it yet";

    game.send("wait 1\n");
    const nlohmann::json menu = game.dump();
    const nlohmann::json* caption = findLabel(menu);
    ASSERT_NE(caption, nullptr) << "the menu's buttons have captions";
    EXPECT_FALSE(caption->value("text", "").empty());
    EXPECT_NE(findNode(menu, [](const nlohmann::json& n) { return n.value("image", "") == "textures/gui/exit.png"; }),
              nullptr) << "a PNG shows";
    for (const char* library : libraries) EXPECT_TRUE(hasLoaded(game.pid(), library)) << library;
    EXPECT_EQ(game.finish().exitCode, 0);
}

TEST(ColdStart, TheMenusPicturesAreDecodedWhileTheSplashShowsAfterItsFirstFrame) {
    constexpr double kSplashSeconds = 0.5;
    TempDir data;
    GameRun run = runGame({"--data-dir", data.path().string()}, "frames 1\ntrace\nwait 1\ntrace\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto first = openedAt(run.nth("trace", 0));
    EXPECT_TRUE(first.count("textures/SpashScreen.jpg"));
    const auto later = openedAt(run.nth("trace", 1));
    for (const char* picture : {"textures/menu/menu_screen_bg.jpg", "textures/gui/exit.png", "textures/gui/exit_hover.png",
                                "textures/pixel.png", "textures/menu/Alphabet_btn.png", "textures/menu/MatchMe_btn.png",
                                "textures/menu/FindMe_btn.png"}) {
        SCOPED_TRACE(picture);
        EXPECT_FALSE(first.count(picture)) << "not in the first frame";
        ASSERT_TRUE(later.count(picture));
        EXPECT_LT(later.at(picture), kSplashSeconds) << "before the menu is built";
    }
}

TEST(ColdStart, AFirstLaunchWritesItsSettingsOnceAndDurably) {
    TempDir data;
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    // Watched with its pair, so that one rename's event is never merged into the next one's.
    ASSERT_GE(inotify_add_watch(watch, data.path().c_str(), IN_MOVED_FROM | IN_MOVED_TO), 0);
    GameRun run = runGame({"--data-dir", data.path().string(), "--device-language", "pt"}, "frames 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // Each write puts a whole new file in place by renaming it.
    int writes = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = read(watch, events, sizeof events)) > 0;) {
        for (char* at = events; at < events + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(at);
            if ((e->mask & IN_MOVED_TO) && e->len > 0 && std::string(e->name) == "settings.json") ++writes;
            at += sizeof(inotify_event) + e->len;
        }
    }
    close(watch);
    EXPECT_EQ(writes, 1);
    std::ifstream file(data.path() / "settings.json");
    const nlohmann::json stored = nlohmann::json::parse(file, nullptr, false);
    EXPECT_EQ(stored.value("language", -1), 11);
    EXPECT_EQ(stored.value("langDetected", false), true);
    EXPECT_EQ(stored.value("firstRunEver", true), false);
}
