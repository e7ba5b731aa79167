// Start-up as a user meets it: the first launch settles the content language
// once, later launches keep it; going to the background pauses sound.
#include "Classes/ZuLocale.h"
#include "tests/app/support/GameRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <sys/stat.h>

namespace {

nlohmann::json storeAfterLaunch(const TempDir& data, const std::string& deviceLanguage) {
    // The caller owns the folder, so calling this twice with the same one gives a first and then a
    // later launch.
    GameRun run = runGame({"--data-dir", data.path().string(), "--device-language", deviceLanguage}, "frames 2\nstore\n");
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    return run.nth("store");
}

} // namespace

TEST(Launch, FirstLaunchStoresTheDeviceLanguageWhenItIsAContentLanguage) {
    // de and xx stand for device languages that are not content languages; both end up as English.
    const struct {
        const char* device;
        int stored;
    } cases[] = {{"de", ZuLocale::ENGLISH}, {"pt", ZuLocale::PORTUGUESE}, {"fr", ZuLocale::FRENCH},
                 {"es", ZuLocale::SPANISH}, {"en", ZuLocale::ENGLISH}, {"xx", ZuLocale::ENGLISH}};
    for (const auto& c : cases) {
        // A new folder in each round makes every case a first launch.
        TempDir data;
        const auto store = storeAfterLaunch(data, c.device);
        EXPECT_EQ(store.value("language", -1), c.stored) << c.device;
        EXPECT_EQ(store.value("langDetected", false), true) << c.device;
    }
}

TEST(Launch, LaterLaunchesKeepTheStoredLanguage) {
    TempDir data;
    // Run for what it leaves on disk: English is stored and marked as detected. The second launch
    // must then ignore fr, although French is a content language.
    storeAfterLaunch(data, "de");
    const auto second = storeAfterLaunch(data, "fr");
    EXPECT_EQ(second.value("language", -1), ZuLocale::ENGLISH);
}

TEST(Launch, BackgroundPausesAndForegroundLeavesMusicOffUnlessEnabled) {
    TempDir data;
    GameRun run = runGame({"--data-dir", data.path().string()}, "frames 2\ntrace\nbackground\nframes 2\nforeground\nframes 2\ntrace\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The second trace, which starts after the first two frames, so sounds from start-up itself
    // are not counted.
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
    // Both values are run, so a resume that ignores the setting fails in one round and a missing
    // resume in the other.
    for (const bool musicOn : {false, true}) {
        TempDir data;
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
    // The text breaks off inside the second key, so it is not valid JSON. The unnamed stream is
    // closed at the end of this statement, before the program starts and reads the file.
    std::ofstream(data.path() / "settings.json") << "{\"language\": 5, \"langDe";
    GameRun run = runGame({"--data-dir", data.path().string(), "--device-language", "fr"}, "frames 2\nstore\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // Defaults, then the first-launch detection, as on a fresh install.
    EXPECT_EQ(run.nth("store").value("language", -1), ZuLocale::FRENCH);
    bool keptAside = false;
    // rfind with position 0 tests for a prefix; whatever follows the dash in the name is left
    // open.
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        if (entry.path().filename().string().rfind("settings.json.damaged-", 0) == 0) keptAside = true;
    EXPECT_TRUE(keptAside);
}

TEST(Launch, ASettingsFileThatIsNoPlainFileNeitherStopsNorBlocksStartUp) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    // Each one defeats a plain open and read in its own way: a folder has no text to read, opening
    // a pipe for reading waits until someone opens it for writing, and /dev/zero never reaches an
    // end.
    const Case cases[] = {
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "inside"); }},
        {"a pipe nobody writes to", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to an endless device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        const auto file = data.path() / "settings.json";
        c.make(file);
        // symlink_status looks at the link itself and not at its target, so the third case is
        // recorded as a link and a replaced link would be noticed below.
        const auto kind = std::filesystem::symlink_status(file).type();
        GameRun run = runGame({"--data-dir", data.path().string(), "--device-language", "es"}, "frames 2\nstore\n");
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        // The run must say that nothing will be saved; the store read below therefore comes from
        // the program's memory.
        EXPECT_NE(run.stderrText.find("settings are kept in memory only and the file is left as it is"), std::string::npos)
            << run.stderrText;
        // The first launch went on in memory.
        EXPECT_EQ(run.nth("store").value("language", -1), ZuLocale::SPANISH);
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), kind) << "what was in the way is still there";
    }
}
