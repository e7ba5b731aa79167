// The application object's handlers, on what cannot be seen from outside the
// program: every singleton the before-purge hook releases, and the host flags
// the foreground handler leaves.
#include "Classes/AppDelegate.h"
#include "Classes/ZuAppSettings.h"
#include "GameTestSupport.h"

#include "engine/director/Director.h"
#include "engine/render/FontCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Device.h"
#include "platform_services/game_services.h"

#include <SDL.h>

#include <cstdlib>

namespace {

// Brings up enough of the program to launch the application object without a screen or sound:
// SDL's dummy video driver, a headless renderer, the silent sound backend and a settings store in
// the test's own folder.
class AppDelegateTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Must come before SDL_Init, which reads the variable to choose its video driver.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        engine::AudioEngine::setBackend(engine::AudioEngine::Backend::Silent);
        renderer = engine::SdlRenderer::createHeadless(320, 200);
        ASSERT_TRUE(renderer);
        // This size also serves as a mark: settings that still report 320 by 200 after the purge
        // were not created afresh.
        engine::Director::get().setWinSize({320, 200});
        engine::Director::get().setRenderer(renderer.get());
        // Makes the launch pick Spanish, which the purge test can tell from the English that an
        // unset locale reports.
        engine::Device::setLanguageCode("es");
        writeFile("localized/localized_en", "\"Warning\" = \"Warning\";\n");
        writeFile("sound/bgsound.ogg", "not decoded in a silent run");
        // One item under the Spanish letter A, so that a loaded catalogue returns exactly one
        // entry and a released one returns none.
        writeFile("MainData.json", R"({"data": [{"Object Name": "Apple", "SpanishLetter": "A", "SpanishPriority": "1"}]})");
        dataDir = root / "data";
        engine::SettingsStore::get().open(dataDir.string());
    }

    void TearDown() override {
        // The purge goes first, while the renderer and SDL still exist for whatever it releases.
        // SDL_Quit comes after the renderer has been destroyed.
        engine::Director::purge();
        ZuAppSettings::releaseInstance();
        engine::TextureCache::releaseInstance();
        engine::FontCache::releaseInstance();
        // The director was given only a raw pointer, so it has to forget the renderer before reset
        // destroys it.
        engine::Director::get().setRenderer(nullptr);
        renderer.reset();
        // These flags and the language outlive the fixture, so they are put back for the next test
        // in the same process.
        game_services::set_paused(false);
        game_services::set_app_is_goint_to_bg(false);
        engine::Device::setLanguageCode("");
        SDL_Quit();
        GameTest::TearDown();
    }

    std::unique_ptr<engine::SdlRenderer> renderer;
    // Kept so that a test can open the same store again after the purge has closed it.
    std::filesystem::path dataDir;
};

TEST_F(AppDelegateTest, TheBeforePurgeHookReleasesEverySingletonAndFlushesTheStore) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // Leave a mark on each singleton that only a new one would lack.
    ASSERT_TRUE(ZuAlphabetItems::getInst()->init());
    ASSERT_EQ(ZuAlphabetItems::getInst()->getItemsByLetter("A")->size(), 1u);
    ASSERT_EQ(ZuLocale::getInst()->currLocale().type, ZuLocale::SPANISH);
    // Altered in memory only: a new instance starts with "A" again.
    ZuAlphabets::getInst()->englishLetters[0].upper = "marked";
    ASSERT_EQ(ZuAppSettings::getInst()->winSize, (engine::Size{320, 200}));
    EMSoundManager::instance()->playMusic("sound/bgsound");
    ASSERT_TRUE(EMSoundManager::instance()->musicPlaying());
    ZuUserData::getInst()->runCounted = true;
    // Effect ids count up from 1, so getting 1 again after the purge shows that a new sound engine
    // is counting.
    ASSERT_EQ(engine::AudioEngine::get().playEffect((root / "sound/bgsound.ogg").string(), false), 1u);
    ASSERT_EQ(engine::AudioEngine::get().playEffect((root / "sound/bgsound.ogg").string(), false), 2u);
    // No flush is called here, so finding the 7 on disk later shows that the hook wrote it.
    engine::SettingsStore::get().setInt("unflushed", 7);
    // Drops the lines logged so far, so that the search after the purge cannot match one from
    // start-up.
    takeLogLines();

    engine::Director::purge(); // runs the hook start-up registered

    EXPECT_EQ(ZuLocale::getInst()->currLocale().type, ZuLocale::ENGLISH);
    EXPECT_TRUE(containsLine(takeLogLines(), "assert: No current local set")) << "the locale is unset";
    // Spanish again, as in the earlier lookup. Otherwise the empty result below could come from
    // the changed locale and not from the released catalogue.
    ZuLocale::getInst()->setCurrLocale(ZuLocale::SPANISH);
    EXPECT_TRUE(ZuAlphabetItems::getInst()->getItemsByLetter("A")->empty()) << "the catalogue is gone";
    EXPECT_EQ(ZuAlphabets::getInst()->englishLetters[0].upper, "A");
    EXPECT_FALSE(EMSoundManager::instance()->musicPlaying());
    EXPECT_FALSE(ZuUserData::getInst()->runCounted);
    EXPECT_EQ(ZuAppSettings::getInst()->winSize, engine::Director::get().getWinSize()) << "read afresh";
    // Together with the line above this rules out a stale copy: the settings match the new
    // director and no longer hold the marked size.
    EXPECT_NE(ZuAppSettings::getInst()->winSize, (engine::Size{320, 200}));
    EXPECT_EQ(engine::AudioEngine::get().playEffect((root / "sound/bgsound.ogg").string(), false), 1u)
        << "the sound engine was shut down";
    // The store was flushed on its way out, then forgotten.
    EXPECT_TRUE(engine::SettingsStore::get().snapshot().empty());
    // Opening the same folder reads the values back from disk. The defaults 0 and -1 differ from
    // the expected values, so a missing key fails.
    engine::SettingsStore::get().open(dataDir.string());
    EXPECT_EQ(engine::SettingsStore::get().getInt("unflushed", 0), 7);
    EXPECT_EQ(engine::SettingsStore::get().getInt("language", -1), ZuLocale::SPANISH);
}

TEST_F(AppDelegateTest, BackgroundPausesAndForegroundResumesThenClearsTheGoingToBackgroundFlag) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // The test plays the host's part and raises the flag; entering the background must leave it
    // up, and only the return to the foreground lowers it.
    game_services::set_app_is_goint_to_bg(true);
    app.applicationDidEnterBackground();
    EXPECT_TRUE(engine::Director::get().isPaused());
    EXPECT_TRUE(game_services::is_app_goint_to_bg()) << "going away leaves the flag to the host";

    app.applicationWillEnterForeground();
    EXPECT_FALSE(engine::Director::get().isPaused());
    EXPECT_FALSE(game_services::is_app_goint_to_bg());
}

} // namespace
