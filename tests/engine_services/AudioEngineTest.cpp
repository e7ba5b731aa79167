/*
 * Checks the audio engine from outside, through its returned ids, its volume, its log lines and
 * the events it records. Most tests use the silent backend, which keeps all state without
 * decoding, while a few run the real mixer on SDL's dummy driver. The timing tests move the clock
 * by calling update with steps of 1/60 s, on stub files of chosen length, so a sound ends at a
 * known frame. The engine is shared by the whole process, so the fixture picks the backend before
 * each test. Reading events or log lines also removes them, and many checks rely on that to see
 * just the latest calls.
 */
#include "ServicesTestSupport.h"

#include "engine/services/OggLength.h"
#include "tests/OggStub.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;
using nlohmann::json;
using Backend = engine::AudioEngine::Backend;

namespace {

// A short mono 16-bit PCM WAV file, which SDL_mixer decodes without plug-ins.
std::string wavBytes(uint32_t samples) {
    // Writes the lowest byte first, as WAV requires: 22050 is 0x5622 and becomes 22 56 00 00.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const uint32_t rate = 22050;
    const uint32_t dataSize = samples * 2;
    // The RIFF size leaves out its own first 8 bytes. The 36 is 4 for "WAVE", 24 for the format
    // chunk with its header and 8 for the data header.
    std::string out = "RIFF" + u32(36 + dataSize) + "WAVE";
    // In order: chunk length 16, PCM, one channel, sample rate, bytes per second, 2 bytes per
    // sample frame and 16 bits per sample. The byte rate and the frame size must agree with the 2
    // bytes per sample used for dataSize.
    out += "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
    out += "data" + u32(dataSize) + std::string(dataSize, '\0');
    return out;
}

class AudioEngineTest : public ServicesTest {
protected:
    // Files under assets_common are found by their path below it, so assets_common/sound/a.ogg is
    // asked for as sound/a.ogg.
    void SetUp() override {
        ServicesTest::SetUp();
        root = tmp / "content";
        files().setContentRoot(root.string());
        files().addSearchPath("assets_common");
        engine::AudioEngine::setBackend(Backend::Silent);
    }
    void TearDown() override {
        ServicesTest::TearDown();
        // The environment belongs to the process, so a driver name left here would carry over into
        // later tests.
        unsetenv("SDL_AUDIODRIVER");
    }

    static engine::FileUtils& files() { return engine::FileUtils::get(); }
    static engine::AudioEngine& audio() { return engine::AudioEngine::get(); }

    // The real mixer on SDL's dummy device: decodes and mixes, plays nothing aloud.
    void useDummyDevice() {
        // SDL reads the variable when it opens audio, so it has to be set before the mixer is
        // chosen. The last argument replaces a value that is already there.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::AudioEngine::setBackend(Backend::Mixer);
    }

    fs::path root;
};

TEST_F(AudioEngineTest, TraceRecordsEveryEffectCallAsAsked) {
    writeFile(root / "assets_common/sound/a.ogg", "never decoded when silent");
    writeFile(root / "sound/b.ogg", "never decoded when silent");

    const unsigned a = audio().playEffect("sound/a.ogg", false);
    // A full path is passed here, but the trace must show it relative to the content root, as
    // sound/b.ogg. Traces then do not depend on the temporary folder.
    const unsigned b = audio().playEffect(files().fullPathFor("sound/b.ogg"), true);
    const unsigned missing = audio().playEffect("sound/none.ogg", false);
    const unsigned again = audio().playEffect("sound/none.ogg", true);
    // This path leads to a file that exists, but it climbs out of the content root and is treated
    // as not found.
    const unsigned refused = audio().playEffect("../content/sound/b.ogg", false);
    audio().stopEffect(a);
    // No effect has this id. The stop is still recorded, since the trace holds what was asked for
    // and not what it achieved.
    audio().stopEffect(12345);
    audio().stopAllEffects();
    audio().pauseAllEffects();
    audio().resumeAllEffects();

    EXPECT_NE(a, 0u);
    EXPECT_GT(b, a);
    EXPECT_EQ(missing, 0u);
    EXPECT_EQ(again, 0u);
    EXPECT_EQ(refused, 0u);
    const std::vector<std::string> logs = takeLogLines();
    // Two plays of the same missing file give two events but one log line.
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
    // The caller must hand over an engine without music. The sequence ends stopped too, and its
    // eleven calls are counted by the test for the silent backend, so adding one here shifts the
    // indexes there.
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.pauseMusic();
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying()) << "resume starts nothing that was not played";

    audio.playMusic("sound/bg.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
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
    // One event per call, in order: pause and resume at 0 and 1, the first play at 2, the first
    // stop at 5, and the missing track at 8. Calls that change nothing, such as the opening pause,
    // are recorded as well.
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
    // Forty loops are well beyond the 8 channels SDL_mixer has by default. If the engine did not
    // add channels, later plays would find none free and the ids would not keep growing.
    for (int i = 0; i < 40; ++i) ids.push_back(audio().playEffect("sound/beep.wav", true));
    for (size_t i = 0; i < ids.size(); ++i) {
        ASSERT_NE(ids[i], 0u) << i;
        if (i > 0) { EXPECT_GT(ids[i], ids[i - 1]); }
    }
    auto logs = takeLogLines();
    // Tested before the wider check below, so that a missing driver is reported as such. An engine
    // without a device also returns rising ids, and the checks above would not notice.
    ASSERT_EQ(countContaining(logs, "no sound device"), 0u) << "SDL's dummy audio driver is missing";
    EXPECT_TRUE(logs.empty()) << logs[0];

    audio().stopEffect(ids[3]);
    // The second stop names an effect that is already gone and must do no harm.
    audio().stopEffect(ids[3]);
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().stopAllEffects();
    EXPECT_NE(audio().playEffect("sound/beep.wav", false), 0u);

    // The file exists, so its event says found, but it cannot be decoded and the id is 0. The
    // second try must not log again.
    EXPECT_EQ(audio().playEffect("sound/broken.ogg", false), 0u);
    EXPECT_EQ(audio().playEffect("sound/broken.ogg", false), 0u);
    logs = takeLogLines();
    EXPECT_EQ(countContaining(logs, "cannot decode sound"), 1u) << "one line per undecodable path";
    const auto plays = takeEvents("sound");
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.back(), json({{"op", "play"}, {"path", "sound/broken.ogg"}, {"found", true}, {"loop", false}, {"id", 0}}));

    checkMusicStates(audio());
    // The whole list is compared: the single line is for the missing track, so a bg.wav that
    // failed to decode would show up as an extra one.
    EXPECT_EQ(takeLogLines(), std::vector<std::string>{"files: file not found: sound/none.wav"}) << "the music decoded";
}

// With no driver of that name the device cannot open. Ids still rise and music still counts as
// playing, so callers need not handle a machine without sound, and three plays share one log line.
TEST_F(AudioEngineTest, NoDeviceFallsBackToSilentWithOneLogLine) {
    writeFile(root / "sound/beep.wav", wavBytes(100));
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::AudioEngine::setBackend(Backend::Mixer);
    const unsigned first = audio().playEffect("sound/beep.wav", false);
    const unsigned second = audio().playEffect("sound/beep.wav", false);
    EXPECT_NE(first, 0u);
    EXPECT_GT(second, first);
    audio().playMusic("sound/beep.wav", true);
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_EQ(countContaining(takeLogLines(), "no sound device"), 1u);
}

// The id of 1 shows that the numbering starts over as well as the music state. The file's content
// does not matter, since the silent backend does not decode it.
TEST_F(AudioEngineTest, EndStartsAfresh) {
    writeFile(root / "sound/beep.wav", "x");
    audio().playEffect("sound/beep.wav", false);
    audio().playMusic("sound/beep.wav", true);
    engine::AudioEngine::end();
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_EQ(audio().playEffect("sound/beep.wav", false), 1u);
}

// --- timing, voices and screens

constexpr double kFrame = 1.0 / 60;
// Ten decibels down as an amplitude factor: 10 to the power of -0.5, about 0.316.
const double kDucked = std::pow(10.0, -10.0 / 20);

TEST(OggLength, TheLengthComesFromTheSampleRateAndTheLastGranulePosition) {
    std::string real;
    {
        std::ifstream in(SOUND_FIXTURE, std::ios::binary);
        real.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_FALSE(real.empty()) << SOUND_FIXTURE;
    std::string noVorbis = oggStub(1.0);
    // The first page has a 27-byte header and a table of one entry, so its packet starts at byte
    // 28. Byte 0 of the packet is the type, and the codec name starts at byte 1.
    noVorbis[28 + 1] = 'X';  // "\x01vorbis" becomes "\x01Xorbis"
    std::string rateZero = oggStub(1.0);
    // The sample rate lies 12 bytes into the packet, after 7 bytes of type and name, 4 of version
    // and 1 of channel count. A zero rate must give no length instead of a division by zero.
    for (int i = 0; i < 4; ++i) rateZero[28 + 12 + i] = '\0';
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<double> seconds;
    };
    // In the last case, bytes 6 to 13 of the page hold the granule position. All bits set means
    // -1, the Ogg mark for a page on which no packet ends, so there is no length to take from it.
    const Case cases[] = {
        {"a real file of 11025 samples at 22050 Hz", real, 0.5},
        {"a stub at 44100 Hz", oggStub(1.25, 44100), 1.25},
        {"a long file: only its tail is searched", oggStub(2.0) + std::string(200000, '\0') + oggPage(44100, "e"), 2.0},
        {"empty", "", std::nullopt},
        {"garbage", std::string(5000, 'g'), std::nullopt},
        {"cut inside its first page", oggStub(1.0).substr(0, 30), std::nullopt},
        {"another codec", noVorbis, std::nullopt},
        {"a rate of zero", rateZero, std::nullopt},
        {"no page with a granule position", oggPage(0, std::string(30, 'x')).replace(6, 8, std::string(8, '\xff')),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> got = engine::oggSeconds(c.bytes);
        // Must stop the test on a mismatch, because the next line reads the expected value
        // whenever a length was returned.
        ASSERT_EQ(got.has_value(), c.seconds.has_value());
        if (got) { EXPECT_NEAR(*got, *c.seconds, 1e-9); }
    }
    EXPECT_NEAR(engine::oggFileSeconds(SOUND_FIXTURE).value_or(-1), 0.5, 1e-9);
    EXPECT_FALSE(engine::oggFileSeconds("/no/such/file.ogg").has_value());
}

class AudioTimingTest : public AudioEngineTest {
protected:
    // Runs frames until `seconds` passed, as the director does.
    void frames(double seconds) {
        // Rounds because 1/60 is not exact in binary: a quotient just under 30 would be cut to 29
        // frames and shift the later checks.
        for (int n = static_cast<int>(std::lround(seconds / kFrame)); n > 0; --n) audio().update(kFrame);
    }
    // The music's volume after each of `count` frames.
    std::vector<double> volumes(int count) {
        // Entry i holds the volume after frame i + 1, so v[47] belongs to the 48th frame.
        std::vector<double> out;
        for (int i = 0; i < count; ++i) {
            audio().update(kFrame);
            out.push_back(audio().getMusicVolume());
        }
        return out;
    }
    // Takes all sound events, not just the stops, so a second call reports what was stopped since
    // the first.
    std::vector<unsigned> stoppedIds() {
        std::vector<unsigned> ids;
        for (const auto& e : takeEvents("sound"))
            if (e.value("op", "") == "stop") ids.push_back(e.value("id", 0u));
        return ids;
    }
};

TEST_F(AudioTimingTest, WhileAVoiceSpeaksTheMusicIsTenDecibelsDownAndComesBackThreeTenthsOfASecondAfterIt) {
    writeFile(root / "sound/bg.ogg", oggStub(20));
    writeFile(root / "sound/hello.ogg", oggStub(0.5));
    audio().playMusic("sound/bg.ogg", true);
    audio().playVoice("sound/hello.ogg");
    EXPECT_NEAR(audio().getMusicVolume(), kDucked, 1e-12);
    // 30 frames of speech, then 18 frames (0.3 s) of waiting: back on the 48th.
    const std::vector<double> v = volumes(50);
    // Indexes 0 to 46 are frames 1 to 47, the whole time the music has to stay down.
    for (int i = 0; i < 47; ++i) EXPECT_NEAR(v[size_t(i)], kDucked, 1e-12) << "frame " << i + 1;
    EXPECT_EQ(v[47], 1.0);
    std::vector<double> steps;
    for (const auto& e : takeEvents("music"))
        if (e.value("op", "") == "volume") steps.push_back(e.value("volume", -1.0));
    // One event down and one up across 50 frames: the volume changes in steps and is not faded or
    // recorded frame by frame.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NEAR(steps[0], kDucked, 1e-12);
    EXPECT_EQ(steps[1], 1.0);
}

TEST_F(AudioTimingTest, TheMusicStaysDownBetweenVoicesCloserThanItsReturnAndStepsOnlyWhenATrackPlays) {
    writeFile(root / "sound/bg.ogg", oggStub(20));
    writeFile(root / "sound/a.ogg", oggStub(0.5));
    writeFile(root / "sound/missing-length.ogg", "garbage");
    struct Case {
        const char* name;
        bool music;
        double gap;      // seconds between the first voice's end and the second's start
        size_t steps;    // volume events
    };
    // The music returns 0.3 s after a voice ends. A gap of 0.2 s is bridged, giving one step down
    // and one up, while after 0.5 s it has already come back, so the second voice adds another
    // pair.
    const Case cases[] = {
        {"a gap shorter than the return", true, 0.2, 2},
        {"a gap longer than the return", true, 0.5, 4},
        {"no music", false, 0.2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case without music needs an engine that no longer plays the track of the round
        // before.
        engine::AudioEngine::setBackend(Backend::Silent);
        if (c.music) audio().playMusic("sound/bg.ogg", true);
        audio().playVoice("sound/a.ogg");
        frames(0.5 + c.gap);
        audio().playVoice("sound/a.ogg");
        frames(1.0);
        EXPECT_EQ(audio().getMusicVolume(), 1.0);
        size_t steps = 0;
        for (const auto& e : takeEvents("music")) steps += e.value("op", "") == "volume";
        EXPECT_EQ(steps, c.steps);
    }
    // A file that cannot be timed is over at once, with one line naming it.
    audio().playVoice("sound/missing-length.ogg");
    audio().playVoice("sound/missing-length.ogg");
    frames(0.4);
    EXPECT_EQ(audio().getMusicVolume(), 1.0);
    EXPECT_EQ(countContaining(takeLogLines(), "missing-length.ogg"), 1u);
}

// The effect and the first voice start together and both last 2 s, so after half a second both are
// still running. Just the voice may be stopped by its successor.
TEST_F(AudioTimingTest, ANewVoiceStopsTheOneStillSpeakingButNoEffect) {
    writeFile(root / "sound/a.ogg", oggStub(2));
    writeFile(root / "sound/fx.ogg", oggStub(2));
    const unsigned effect = audio().playEffect("sound/fx.ogg", false);
    const unsigned first = audio().playVoice("sound/a.ogg");
    frames(0.5);
    takeEvents("sound");
    const unsigned second = audio().playVoice("sound/a.ogg");
    EXPECT_EQ(stoppedIds(), std::vector<unsigned>{first});
    // 2.5 s is longer than the 2 s clip, so the second voice runs out by itself and leaves no stop
    // event. The third voice then has nothing to stop.
    frames(2.5);
    EXPECT_TRUE(stoppedIds().empty()) << "what ends by itself is not stopped";
    audio().playVoice("sound/a.ogg");
    EXPECT_TRUE(stoppedIds().empty()) << "the second voice had ended";
    EXPECT_NE(effect, second);
}

// After half a second the 0.2 s effect has run out, while the loop, the long effect and the voice
// are still playing. The last effect starts after the latest update, in the same frame as the
// change, and must survive it.
TEST_F(AudioTimingTest, LeavingAScreenStopsWhatPlayedBeforeTheFrameAndKeepsWhatTheChangeStarted) {
    writeFile(root / "sound/long.ogg", oggStub(5));
    writeFile(root / "sound/short.ogg", oggStub(0.2));
    writeFile(root / "sound/voice.ogg", oggStub(5));
    const unsigned loop = audio().playEffect("sound/long.ogg", true);
    const unsigned effect = audio().playEffect("sound/long.ogg", false);
    const unsigned over = audio().playEffect("sound/short.ogg", false);
    const unsigned voice = audio().playVoice("sound/voice.ogg");
    frames(0.5);
    const unsigned fresh = audio().playEffect("sound/long.ogg", false);  // the tap that leaves
    takeEvents("sound");
    audio().leaveScreen();
    std::vector<unsigned> stopped = stoppedIds();
    // The order of the stops is left open. Ids grow with each play, so the expected list is
    // already sorted.
    std::sort(stopped.begin(), stopped.end());
    EXPECT_EQ(stopped, (std::vector<unsigned>{loop, effect, voice}));
    EXPECT_NE(over, 0u);
    // One update is enough to make the last effect older than the current frame, so the next
    // change stops it too.
    frames(kFrame);
    audio().leaveScreen();
    EXPECT_EQ(stoppedIds(), std::vector<unsigned>{fresh}) << "a frame later it is the new screen's";
}

TEST_F(AudioTimingTest, PausedEffectsDoNotRunOutAndTheMusicWaitsWithThem) {
    writeFile(root / "sound/bg.ogg", oggStub(20));
    writeFile(root / "sound/a.ogg", oggStub(0.5));
    audio().playMusic("sound/bg.ogg", true);
    audio().playVoice("sound/a.ogg");
    frames(0.25);
    audio().pauseAllEffects();
    // Without the pause, 3 s would use up the remaining speech and the wait, and the music would
    // be back.
    frames(3);
    EXPECT_NEAR(audio().getMusicVolume(), kDucked, 1e-12);
    audio().resumeAllEffects();
    const std::vector<double> v = volumes(40);
    // 15 frames of speech and 18 of waiting make 33. Index 31 is the 32nd frame, still down, and
    // index 33 is the 34th, already back; the 33rd, right on the edge, is not checked.
    EXPECT_NEAR(v[31], kDucked, 1e-12) << "0.25 s of speech and 0.3 s of waiting were left";
    EXPECT_EQ(v[33], 1.0);
}

} // namespace
