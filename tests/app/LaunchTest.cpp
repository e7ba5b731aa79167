// Start-up as a user meets it: the first launch settles the content language
// once, later launches keep it; going to the background pauses sound.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Each test launches the game on a data directory of its own and judges start-up by the stored
// settings, the traced audio events or the files left behind. This helper makes one launch and
// returns the settings it ended with; calling it twice on the same directory plays a second launch
// of the same installation. It checks the exit code with EXPECT because gtest's ASSERT macros
// cannot be used in a function that returns a value.
nlohmann::json storeAfterLaunch(const TempDir& data, const std::string& deviceLanguage) {
    GameRun run = runGame({"--data-dir", data.path().string(), "--device-language", deviceLanguage}, "frames 2\nstore\n");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    return run.nth("store");
}

} // namespace

TEST(Launch, FirstLaunchStoresTheDeviceLanguageWhenItIsAContentLanguage) {
    const struct {
        const char* device;
        int stored;
    } cases[] = {{"de", 0}, {"pt", 11}, {"fr", 2}, {"es", 5}, {"en", 0}, {"xx", 0}};
    // German and the unknown code both end at 0, the same value as English, and langDetected is
    // still set for them. The defaults of -1 and false make a missing key fail.
    for (const auto& c : cases) {
        TempDir data;
        const auto store = storeAfterLaunch(data, c.device);
        EXPECT_EQ(store.value("language", -1), c.stored) << c.device;
        EXPECT_EQ(store.value("langDetected", false), true) << c.device;
    }
}

TEST(Launch, LaterLaunchesKeepTheStoredLanguage) {
    // Both launches share this directory. The first stores 0 for German; a second detection would
    // turn that into 2 for French.
    TempDir data;
    storeAfterLaunch(data, "de");
    const auto second = storeAfterLaunch(data, "fr");
    EXPECT_EQ(second.value("language", -1), 0);
}

TEST(Launch, BackgroundPausesAndForegroundLeavesMusicOffUnlessEnabled) {
    TempDir data;
    GameRun run = runGame({"--data-dir", data.path().string()}, "frames 2\ntrace\nbackground\nframes 2\nforeground\nframes 2\ntrace\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // Index 1 is the trace taken after the return to the foreground; the earlier one covers the
    // launch.
    const auto& events = run.nth("trace", 1);
    bool paused = false, effectsPaused = false, musicResumed = false, effectsResumed = false;
    for (const auto& e : events) {
        const std::string kind = e.value("kind", "");
        const std::string op = e.value("op", "");
        if (kind == "music" && op == "pause") paused = true;
        if (kind == "music" && op == "resume") musicResumed = true;
        if (kind == "sound" && op == "pauseAll") effectsPaused = true;
        if (kind == "sound" && op == "resumeAll") effectsResumed = true;
    }
    EXPECT_TRUE(paused);
    EXPECT_TRUE(effectsPaused);
    EXPECT_TRUE(effectsResumed);
    EXPECT_FALSE(musicResumed) << "play_bg_music was never written";
}

TEST(Launch, ForegroundResumesMusicOnlyWhenItIsOn) {
    for (const bool musicOn : {false, true}) {
        TempDir data;
        // Written before the launch, so the game starts with the music setting already decided.
        writeSettings(data, {{"play_bg_music", musicOn}});
        GameRun run = runGame({"--data-dir", data.path().string()}, "frames 2\nbackground\nforeground\nframes 1\ntrace\n");
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        bool resumed = false;
        for (const auto& e : run.traceEvents())
            if (e.value("kind", "") == "music" && e.value("op", "") == "resume") resumed = true;
        EXPECT_EQ(resumed, musicOn);
    }
}

TEST(Launch, ADamagedSettingsFileIsKeptAsideAndDefaultsAreUsed) {
    TempDir data;
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before the game starts. It still shows language 5, so the 2 expected below proves that
    // nothing was taken from the damaged text.
    std::ofstream(data.path() / "settings.json") << "{\"language\": 5, \"langDe";
    GameRun run = runGame({"--data-dir", data.path().string(), "--device-language", "fr"}, "frames 2\nstore\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // Defaults, then the first-launch detection, as on a fresh install.
    EXPECT_EQ(run.nth("store").value("language", -1), 2);
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        if (entry.path().filename().string().rfind("settings.json.damaged-", 0) == 0) keptAside = true;
    EXPECT_TRUE(keptAside);
}
