/*
 * Runs the game's sound manager on the silent sound engine and judges it by the events the engine
 * records, so no audio is decoded. Tests clear the record with takeEvents, call the manager, and
 * then take the "music" or "sound" events to see what got through. Settings, the device model
 * reported by the host and a track already playing decide whether a call reaches the engine. The
 * manager, the engine and the host are shared by the whole process, so the fixture stops all sound
 * and removes the host after each test.
 */
#include "Classes/ZuParentControlScene.h"
#include "GameTestSupport.h"
#include "engine/services/AudioEngine.h"
#include "platform_services/Host.h"
#include "platform_services/game_services.h"

namespace {

// A host that overrides only the device model, which is enough to steer the manager's choice by
// model.
class ModelHost : public game_services::Host {
public:
    explicit ModelHost(std::string model) : model_(std::move(model)) {}
    std::optional<std::string> getDeviceModel() override { return model_; }

private:
    std::string model_;
};

class EMSoundManagerTest : public GameTest {
protected:
    void SetUp() override {
        // Chosen ahead of the base set-up, so that anything there asking for the sound engine
        // already gets the silent one.
        engine::AudioEngine::setBackend(engine::AudioEngine::Backend::Silent);
        GameTest::SetUp();
    }
    void TearDown() override {
        engine::AudioEngine::get().stopMusic(true);
        engine::AudioEngine::get().stopAllEffects();
        // Removes a host set by a test, so that its device model does not decide what later tests
        // may play.
        game_services::set_host(nullptr);
        GameTest::TearDown();
    }

    // The events that start an effect or the music.
    static std::vector<nlohmann::json> plays(const std::vector<nlohmann::json>& events) {
        std::vector<nlohmann::json> out;
        for (const auto& event : events) {
            if (event.value("op", "") == "play") out.push_back(event);
        }
        return out;
    }
};

bool endsWith(const std::string& text, const std::string& tail) {
    // The length is tested first because the sizes are unsigned: for a text of 3 and a tail of 4
    // the subtraction would wrap to a huge position and compare would throw.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(EMSoundManagerTest, MusicOffInTheSettingsPlaysNothing) {
    // Has to be written as false, since a setting that was never written counts as on.
    ZuUserData::getInst()->setBoolParam(ZuParentControlScene::SETTINGS_PLAY_BG_MUSIC, false);
    EMSoundManager* sound = EMSoundManager::instance();
    sound->playMusic("sound/bgsound");
    EXPECT_FALSE(sound->musicPlaying());
    EXPECT_TRUE(takeEvents("music").empty());
}

TEST_F(EMSoundManagerTest, RunningTrackIsStartedOnceUntilStopped) {
    writeFile("sound/bgsound.ogg", "not decoded in a silent run");
    EMSoundManager* sound = EMSoundManager::instance();
    EXPECT_FALSE(sound->musicPlaying());
    sound->playMusic("sound/bgsound"); // "play_bg_music" never written: this reader's default is on
    sound->playMusic("sound/bgsound");
    // Even a different track is ignored while one started by the manager runs, so three calls
    // leave one play event, for the first track.
    sound->playMusic("sound/other");
    EXPECT_TRUE(sound->musicPlaying());
    auto started = plays(takeEvents("music"));
    ASSERT_EQ(started.size(), 1u);
    // Only the end of the path is compared, because the front is the test's own folder. It also
    // shows that the manager adds ".ogg" to the name it is given.
    EXPECT_TRUE(endsWith(started[0].value("path", ""), "sound/bgsound.ogg")) << started[0];
    EXPECT_TRUE(started[0].value("loop", false));

    sound->stopMusic();
    EXPECT_FALSE(sound->musicPlaying());
    EXPECT_FALSE(takeEvents("music").empty()) << "stopping reaches the sound engine";
    // After the stop a new track is accepted. This test writes no file for it, and the play event
    // is recorded all the same.
    sound->playMusic("sound/other");
    started = plays(takeEvents("music"));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(endsWith(started[0].value("path", ""), "sound/other.ogg")) << started[0];
}

// Covers a track that the manager did not start itself: it is stopped first, and then the new one
// begins if there is a name to play.
TEST_F(EMSoundManagerTest, StartingMusicStopsTheTrackThatPlaysFirst) {
    writeFile("sound/bgsound.ogg", "not decoded in a silent run");
    writeFile("sound/other.ogg", "not decoded in a silent run");
    struct Case {
        const char* name;
        const char* music;
        std::vector<std::string> ops; // what reaches the sound engine, in order
        bool playing;                 // a track plays afterwards
    };
    const Case cases[] = {
        {"another track", "sound/bgsound", {"stop", "play"}, true},
        {"an empty name", "", {"stop"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager for each row. The first row leaves it believing that music runs, and it
        // would then ignore the second row's call.
        EMSoundManager::releaseInstance();
        engine::AudioEngine& audio = engine::AudioEngine::get();
        // Goes straight to the engine, so the manager does not learn of this track through its own
        // playMusic.
        audio.playMusic(engine::FileUtils::get().fullPathFor("sound/other.ogg"), true); // a track someone started
        ASSERT_TRUE(audio.isMusicPlaying());
        // Discards the event of the track just started, so that ops holds only what the manager
        // causes.
        takeEvents("music");

        EMSoundManager* sound = EMSoundManager::instance();
        sound->playMusic(c.music);
        // The manager answers true in both rows, even after the empty name, when the engine plays
        // nothing. The engine's own state is compared separately with c.playing.
        EXPECT_TRUE(sound->musicPlaying());
        std::vector<std::string> ops;
        for (const auto& event : takeEvents("music")) ops.push_back(event.value("op", ""));
        EXPECT_EQ(ops, c.ops);
        EXPECT_EQ(audio.isMusicPlaying(), c.playing);
    }
}

TEST_F(EMSoundManagerTest, EffectsGetTheExtensionAndAnId) {
    writeFile("sound/Sounds/Bear.ogg", "not decoded in a silent run");
    EMSoundManager* sound = EMSoundManager::instance();
    EXPECT_STREQ(EMSoundManager::getSoundExtension(), ".ogg");
    EXPECT_TRUE(sound->soundsEnabled());
    const unsigned id = sound->playSound("sound/Sounds/Bear", true);
    const auto started = plays(takeEvents("sound"));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(endsWith(started[0].value("path", ""), "sound/Sounds/Bear.ogg")) << started[0];
    EXPECT_TRUE(started[0].value("found", false)) << started[0];
    EXPECT_TRUE(started[0].value("loop", false));
    // Zero is what a suppressed effect returns, so an effect that plays must have another id.
    ASSERT_NE(id, 0u);

    sound->stopSound(id);
    auto stops = takeEvents("sound");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].value("op", ""), "stop");
    // The id passes through unchanged: the one playSound returned is the one the engine is told to
    // stop.
    EXPECT_EQ(stops[0].value("id", 0u), id);
    sound->stopAllSounds();
    stops = takeEvents("sound");
    // Stopping everything reaches the engine as a single "stopAll" and not as one stop for each
    // effect.
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].value("op", ""), "stopAll");
}

TEST_F(EMSoundManagerTest, SuppressedEffectsAreZeroAndPlayNothing) {
    EMSoundManager* sound = EMSoundManager::instance();
    // Two separate reasons for silence are tried in turn: an empty name while effects are enabled,
    // then a real name after they have been switched off.
    EXPECT_EQ(sound->playSound("", false), 0u);
    EXPECT_TRUE(plays(takeEvents("sound")).empty());

    ZuUserData::getInst()->setItemEnabled(false);
    EXPECT_EQ(sound->playSound("sound/Sounds/Bear", false), 0u);
    EXPECT_TRUE(plays(takeEvents("sound")).empty());
}

TEST_F(EMSoundManagerTest, GalaxyS2PlaysNoEffectButMusic) {
    // Set before the manager is first used in this test, so that it meets this model from its
    // first call.
    game_services::set_host(std::make_unique<ModelHost>("GT-I9100"));
    EMSoundManager* sound = EMSoundManager::instance();
    EXPECT_EQ(sound->playSound("sound/Sounds/Bear", false), 0u);
    // Stops are held back on this model too, whatever the id, which is why the check below looks
    // at all sound events and not only at plays.
    sound->stopSound(1);
    EXPECT_TRUE(takeEvents("sound").empty()) << "neither play nor stop reaches the sound engine";

    sound->playMusic("sound/bgsound");
    EXPECT_TRUE(sound->musicPlaying());
    EXPECT_EQ(plays(takeEvents("music")).size(), 1u);
}

TEST_F(EMSoundManagerTest, OtherModelsPlayEffects) {
    // Differs from the silenced model in one digit, so a match on the shared start "GT-I9" would
    // fail here.
    game_services::set_host(std::make_unique<ModelHost>("GT-I9300"));
    EMSoundManager::instance()->playSound("sound/Sounds/Bear", false);
    EXPECT_EQ(plays(takeEvents("sound")).size(), 1u);
}

} // namespace
