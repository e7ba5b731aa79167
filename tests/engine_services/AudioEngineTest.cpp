/*
 * Checks the audio engine's return values, trace events and log lines, first on the silent backend
 * and then on the real mixer. The fixture builds a content root in a temporary folder and selects
 * the silent backend, so a test that wants the mixer switches after SetUp. Music behaviour sits in
 * one shared sequence that runs on both backends and must give the same answers. Events and log
 * lines are drained as they are read, so each check sees just what happened since the previous
 * take of that kind.
 */
#include "ServicesTestSupport.h"

#include <cstdint>

namespace fs = std::filesystem;
using nlohmann::json;
using Backend = engine::AudioEngine::Backend;

namespace {

// A short mono 16-bit PCM WAV file, which SDL_mixer decodes without plug-ins.
std::string wavBytes(uint32_t samples) {
    // Both helpers write the low byte first, as RIFF requires, whatever the host's byte order:
    // 22050 is 0x5622 and becomes 22 56 00 00.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const uint32_t rate = 22050;
    const uint32_t dataSize = samples * 2;
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36. With 2205 samples the data is 4410 bytes, the field holds 4446 and
    // the file is 4454 bytes long.
    std::string out = "RIFF" + u32(36 + dataSize) + "WAVE";
    out += "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
    // Zero samples are silence; at this rate 22050 of them last one second and 2205 a tenth of
    // one.
    out += "data" + u32(dataSize) + std::string(dataSize, '\0');
    return out;
}

class AudioEngineTest : public ServicesTest {
protected:
    void SetUp() override {
        // The base class creates tmp, so it must run before root is derived from it.
        ServicesTest::SetUp();
        root = tmp / "content";
        files().setContentRoot(root.string());
        files().addSearchPath("assets_common");
        engine::AudioEngine::setBackend(Backend::Silent);
    }
    void TearDown() override {
        // The base class ends the engine here; the driver variable is cleared afterwards so that
        // it cannot reach the next test.
        ServicesTest::TearDown();
        unsetenv("SDL_AUDIODRIVER");
    }

    static engine::FileUtils& files() { return engine::FileUtils::get(); }
    static engine::AudioEngine& audio() { return engine::AudioEngine::get(); }

    // The real mixer on SDL's dummy device: decodes and mixes, plays nothing aloud.
    void useDummyDevice() {
        // SDL reads this variable when it starts audio, so it has to be set before the mixer can
        // open a device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::AudioEngine::setBackend(Backend::Mixer);
    }

    fs::path root;
};

TEST_F(AudioEngineTest, TraceRecordsEveryEffectCallAsAsked) {
    writeFile(root / "assets_common/sound/a.ogg", "never decoded when silent");
    writeFile(root / "sound/b.ogg", "never decoded when silent");

    const unsigned a = audio().playEffect("sound/a.ogg", false);
    // A full path goes in, yet the trace below expects the short name "sound/b.ogg".
    const unsigned b = audio().playEffect(files().fullPathFor("sound/b.ogg"), true);
    const unsigned missing = audio().playEffect("sound/none.ogg", false);
    const unsigned again = audio().playEffect("sound/none.ogg", true);
    // This path leads back to a file that exists, but the ".." alone gets it refused, so it is
    // traced as not found with id 0.
    const unsigned refused = audio().playEffect("../content/sound/b.ogg", false);
    audio().stopEffect(a);
    // No effect has this id; the request is traced all the same.
    audio().stopEffect(12345);
    audio().stopAllEffects();
    audio().pauseAllEffects();
    audio().resumeAllEffects();

    EXPECT_NE(a, 0u);
    EXPECT_GT(b, a);
    EXPECT_EQ(missing, 0u);
    EXPECT_EQ(again, 0u);
    EXPECT_EQ(refused, 0u);
    // Taking the log first loses no sound events, because takeEvents keeps the other kinds
    // pending.
    const std::vector<std::string> logs = takeLogLines();
    EXPECT_EQ(countContaining(logs, "sound/none.ogg"), 1u) << "one line for a missing file";
    const std::vector<json> expected = {
        {{"op", "play"}, {"path", "sound/a.ogg"}, {"found", true}, {"loop", false}, {"id", a}},
        {{"op", "play"}, {"path", "sound/b.ogg"}, {"found", true}, {"loop", true}, {"id", b}},
        {{"op", "play"}, {"path", "sound/none.ogg"}, {"found", false}, {"loop", false}, {"id", 0}},
        {{"op", "play"}, {"path", "sound/none.ogg"}, {"found", false}, {"loop", true}, {"id", 0}},
        {{"op", "play"}, {"path", "../content/sound/b.ogg"}, {"found", false}, {"loop", false}, {"id", 0}},
        {{"op", "stop"}, {"id", a}},
        {{"op", "stop"}, {"id", 12345}},
        {{"op", "stopAll"}},
        {{"op", "pauseAll"}},
        {{"op", "resumeAll"}},
    };
    EXPECT_EQ(takeEvents("sound"), expected);
}

// The same sequence must leave the same music state whichever backend runs.
void checkMusicStates(engine::AudioEngine& audio) {
    // The caller must hand over an engine with no music playing, and a root with sound/bg.wav but
    // no sound/none.wav.
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.pauseMusic();
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying()) << "resume starts nothing that was not played";

    audio.playMusic("sound/bg.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    // A paused track counts as not playing.
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic(false);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying()) << "a stopped track stays stopped";

    audio.playMusic("sound/bg.wav", true);
    audio.playMusic("sound/none.wav", true);
    EXPECT_FALSE(audio.isMusicPlaying()) << "a missing track replaces the old one with silence";
    audio.playMusic("sound/bg.wav", true);
    audio.stopMusic(true);
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(AudioEngineTest, MusicPlaysStopsPausesAndResumes) {
    writeFile(root / "assets_common/sound/bg.wav", "never decoded when silent");
    checkMusicStates(audio());
    const auto events = takeEvents("music");
    // The shared sequence makes eleven music calls and each leaves one event, while isMusicPlaying
    // leaves none. Index 2 is the first play, 5 the first stop and 8 the missing track. The
    // assertion also guards the indexing below.
    ASSERT_EQ(events.size(), 11u);
    EXPECT_EQ(events[0], json({{"op", "pause"}}));
    EXPECT_EQ(events[2], json({{"op", "play"}, {"path", "sound/bg.wav"}, {"found", true}, {"loop", true}}));
    EXPECT_EQ(events[5], json({{"op", "stop"}}));
    EXPECT_EQ(events[8], json({{"op", "play"}, {"path", "sound/none.wav"}, {"found", false}, {"loop", true}}));
}

TEST_F(AudioEngineTest, MixerDecodesCachesAndGrowsChannels) {
    writeFile(root / "assets_common/sound/bg.wav", wavBytes(22050));
    writeFile(root / "sound/beep.wav", wavBytes(2205));
    writeFile(root / "sound/broken.ogg", "not a sound file");
    useDummyDevice();

    // Looping effects keep their channels busy, so more must be made.
    std::vector<unsigned> ids;
    // Forty is well above the eight channels SDL_mixer allocates by default.
    for (int i = 0; i < 40; ++i) ids.push_back(audio().playEffect("sound/beep.wav", true));
    for (size_t i = 0; i < ids.size(); ++i) {
        ASSERT_NE(ids[i], 0u) << i;
        if (i > 0) { EXPECT_GT(ids[i], ids[i - 1]); }
    }
    auto logs = takeLogLines();
    // This must stop the test: without a device the engine falls back to silence, which hands out
    // rising ids too, so the checks above would pass with nothing mixed.
    ASSERT_EQ(countContaining(logs, "no sound device"), 0u) << "SDL's dummy audio driver is missing";
    EXPECT_TRUE(logs.empty()) << logs[0];

    audio().stopEffect(ids[3]);
    // The second stop names an effect that has already been stopped and must do no harm.
    audio().stopEffect(ids[3]);
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().stopAllEffects();
    // Stopping everything must leave the engine able to play again.
    EXPECT_NE(audio().playEffect("sound/beep.wav", false), 0u);

    EXPECT_EQ(audio().playEffect("sound/broken.ogg", false), 0u);
    EXPECT_EQ(audio().playEffect("sound/broken.ogg", false), 0u);
    logs = takeLogLines();
    EXPECT_EQ(countContaining(logs, "cannot decode sound"), 1u) << "one line per undecodable path";
    const auto plays = takeEvents("sound");
    ASSERT_FALSE(plays.empty());
    // The file exists, so found is true; the id of 0 is what tells that it could not be played. A
    // missing file gives found false instead.
    EXPECT_EQ(plays.back(), json({{"op", "play"}, {"path", "sound/broken.ogg"}, {"found", true}, {"loop", false}, {"id", 0}}));

    checkMusicStates(audio());
    // The earlier lines were already taken, so a decoding failure for bg.wav would show up here as
    // an extra line.
    EXPECT_EQ(takeLogLines(), std::vector<std::string>{"files: file not found: sound/none.wav"}) << "the music decoded";
}

TEST_F(AudioEngineTest, NoDeviceFallsBackToSilentWithOneLogLine) {
    writeFile(root / "sound/beep.wav", wavBytes(100));
    // SDL has no driver of this name, so opening the device fails.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::AudioEngine::setBackend(Backend::Mixer);
    const unsigned first = audio().playEffect("sound/beep.wav", false);
    const unsigned second = audio().playEffect("sound/beep.wav", false);
    EXPECT_NE(first, 0u);
    EXPECT_GT(second, first);
    audio().playMusic("sound/beep.wav", true);
    EXPECT_TRUE(audio().isMusicPlaying());
    // Two effects and one track were asked for, but the missing device is reported once.
    EXPECT_EQ(countContaining(takeLogLines(), "no sound device"), 1u);
}

TEST_F(AudioEngineTest, EndStartsAfresh) {
    writeFile(root / "sound/beep.wav", "x");
    audio().playEffect("sound/beep.wav", false);
    audio().playMusic("sound/beep.wav", true);
    engine::AudioEngine::end();
    EXPECT_FALSE(audio().isMusicPlaying());
    // The first effect had used up id 1, so getting 1 again shows that the numbering restarted.
    EXPECT_EQ(audio().playEffect("sound/beep.wav", false), 1u);
}

} // namespace
