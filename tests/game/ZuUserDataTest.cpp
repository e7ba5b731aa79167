/*
 * Checks ZuUserData against the store beneath it, engine::SettingsStore, by writing through one
 * and reading through the other. The getters and setters are thereby tied to the literal key names
 * and to the defaults used when a key is missing. Both are singletons, and the tests count on
 * starting with an empty store. A restart is played by releasing both and opening the same folder
 * again, which separates what is on disk from what lives in the object.
 */
#include "Classes/ZuParentControlScene.h"
#include "GameTestSupport.h"

#include <fstream>
#include <iterator>

namespace {

using ZuUserDataTest = GameTest;

// The first two reads return the default the caller passes; the others take no argument and show
// the defaults built into ZuUserData.
TEST_F(ZuUserDataTest, FreshInstallationReadsTheDefaults) {
    ZuUserData* data = ZuUserData::getInst();
    EXPECT_FALSE(data->getBoolParam(ZuParentControlScene::SETTINGS_SLIDESHOW, false));
    EXPECT_EQ(data->getIntParam(ZuParentControlScene::SETTINGS_MATCH_ME_MODE, 3), 3);
    EXPECT_FLOAT_EQ(data->getSlideshowDelay(), 2.0f);
    EXPECT_TRUE(data->isMusicEnabled()); // this reader's default is true, unlike the menu's
    EXPECT_TRUE(data->isItemSoundEnabled());
    EXPECT_FALSE(data->isGameRated());
    EXPECT_EQ(data->getLanguage(), ZuLocale::ENGLISH);
    EXPECT_EQ(data->getRunCount(), 0);
    EXPECT_FALSE(data->runCounted);
}

// Fills the store directly by literal name. A getter that read another key would fall back to its
// default and fail.
TEST_F(ZuUserDataTest, EachGetterReadsItsStoredKey) {
    // Values as an installed settings file holds them, none of them a default.
    auto& store = engine::SettingsStore::get();
    store.setBool("play_bg_music", false);
    store.setBool("itemSoundEnabled", false);
    store.setBool("isRated", true);
    store.setInt("language", ZuLocale::PORTUGUESE);
    store.setFloat("SlideshowDelay", 4.5f);
    store.setInt("runCount", 6);
    store.setBool("slideshow", true);
    store.setInt("match_mode", 0);

    ZuUserData* data = ZuUserData::getInst();
    EXPECT_FALSE(data->isMusicEnabled());
    EXPECT_FALSE(data->isItemSoundEnabled());
    EXPECT_TRUE(data->isGameRated());
    EXPECT_EQ(data->getLanguage(), ZuLocale::PORTUGUESE);
    EXPECT_FLOAT_EQ(data->getSlideshowDelay(), 4.5f);
    EXPECT_EQ(data->getRunCount(), 6);
    // The caller's default only counts for a key never written.
    EXPECT_TRUE(data->getBoolParam(ZuParentControlScene::SETTINGS_SLIDESHOW, false));
    // The stored 0 wins over the default 3, so zero counts as a value and not as a missing key.
    EXPECT_EQ(data->getIntParam(ZuParentControlScene::SETTINGS_MATCH_ME_MODE, 3), 0);
}

TEST_F(ZuUserDataTest, TypedOperationsUseTheStoredKeyNames) {
    ZuUserData* data = ZuUserData::getInst();
    data->setMusicEnabled(false);
    data->setItemEnabled(false);
    data->setGameRated(true);
    data->setLanguage(ZuLocale::SPANISH);
    data->setSlideshowDelay(3.0f);
    data->resetRunCount();
    data->increaseRunCount();
    const auto& store = engine::SettingsStore::get();
    // Each flag is read with the opposite of what was set as its default, so a setter that wrote
    // under another name fails here.
    EXPECT_FALSE(store.getBool("play_bg_music", true));
    EXPECT_FALSE(store.getBool("itemSoundEnabled", true));
    EXPECT_TRUE(store.getBool("isRated", false));
    EXPECT_EQ(store.getInt("language", 0), ZuLocale::SPANISH);
    EXPECT_FLOAT_EQ(store.getFloat("SlideshowDelay", 0.0f), 3.0f);
    EXPECT_EQ(store.getInt("runCount", 0), 1);
}

TEST_F(ZuUserDataTest, SceneKeyConstantsNameTheStoredKeys) {
    // These names are in every installed settings file; a typo loses settings.
    const std::pair<const char*, const char*> keys[] = {
        {ZuParentControlScene::SETTINGS_MATCH_ME_MODE, "match_mode"},
        {ZuParentControlScene::SETTINGS_MATCH_ME_HINT, "match_hint"},
        {ZuParentControlScene::SETTINGS_AUDIO, "audio"},
        {ZuParentControlScene::SETTINGS_SLIDESHOW, "slideshow"},
        {ZuParentControlScene::SETTINGS_CAPITALIZATION, "capitalization"},
        {ZuParentControlScene::SETTINGS_SHOWTEXT, "show_text"},
        {ZuParentControlScene::SETTINGS_PLAY_ALPHBATE_SOUND, "play_alphabate"},
        {ZuParentControlScene::SETTINGS_PLAY_PRONOUNCE_SOUND, "play_pronounciation"},
        {ZuParentControlScene::SETTINGS_PLAY_BG_MUSIC, "play_bg_music"},
    };
    for (const auto& [constant, stored] : keys) {
        // All are written as int, even the switches, since only the name is tested. The stored
        // names all differ, so a 7 left by an earlier pair cannot satisfy a later one.
        ZuUserData::getInst()->setIntParam(constant, 7);
        EXPECT_EQ(engine::SettingsStore::get().getInt(stored, 0), 7) << stored;
    }
    // The name of an event and not a settings key, hence outside the table.
    EXPECT_STREQ(ZuParentControlScene::EVENT_CLOSE, "ZuParentControlScene_close");
}

TEST_F(ZuUserDataTest, RunCountCountsFromReset) {
    ZuUserData* data = ZuUserData::getInst();
    // Gives the reset something to clear: without it a reset that did nothing would pass. The
    // count goes 1, 0, then 3.
    data->increaseRunCount();
    data->resetRunCount();
    for (int i = 0; i < 3; ++i) data->increaseRunCount();
    EXPECT_EQ(data->getRunCount(), 3);
}

TEST_F(ZuUserDataTest, EveryWriteReachesTheFileAtOnceAndSurvivesARestart) {
    const auto dataDir = root / "data";
    // The folder is made before the store is opened on it.
    std::filesystem::create_directories(dataDir);
    engine::SettingsStore::get().open(dataDir.string());

    ZuUserData* data = ZuUserData::getInst();
    data->setBoolParam("show_text", false);
    data->increaseRunCount();
    data->runCounted = true;

    // No flush and no release here: the write itself must have reached the disk.
    std::ifstream file(dataDir / "settings.json");
    // The extra parentheses round the first iterator keep the line from being read as a function
    // declaration.
    const std::string onDisk((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(onDisk.find("show_text"), std::string::npos) << onDisk;
    EXPECT_NE(onDisk.find("runCount"), std::string::npos) << onDisk;

    // Both objects must go: a kept ZuUserData would still have runCounted set, and a kept store
    // could answer from memory instead of from the file.
    ZuUserData::releaseInstance();
    engine::SettingsStore::releaseInstance();
    engine::SettingsStore::get().open(dataDir.string());
    data = ZuUserData::getInst();
    // The default is true, so false has to come from the file.
    EXPECT_FALSE(data->getBoolParam("show_text", true));
    EXPECT_EQ(data->getRunCount(), 1);
    EXPECT_FALSE(data->runCounted) << "the in-process flag is never stored";
}

// With a null key the setters write nothing and the getters hand back the caller's default.
TEST_F(ZuUserDataTest, NullKeyIsRefusedWithALogLine) {
    ZuUserData* data = ZuUserData::getInst();
    data->setBoolParam(nullptr, true);
    data->setIntParam(nullptr, 4);
    EXPECT_TRUE(data->getBoolParam(nullptr, true));
    EXPECT_EQ(data->getIntParam(nullptr, 9), 9);
    // Checked after the reads as well, so neither a write nor a read with a null key may leave an
    // entry.
    EXPECT_TRUE(engine::SettingsStore::get().snapshot().empty());
    EXPECT_FALSE(takeLogLines().empty());
}

} // namespace
