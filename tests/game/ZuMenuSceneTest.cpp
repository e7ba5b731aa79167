// What the program cannot show of the menu: a catalogue that loads on a later
// menu of the same process, and a host that cannot show the rating dialog.
#include "WidgetTestSupport.h"

#include "Classes/ZuAlphabetItems.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuMenuScene.h"
#include "Classes/ZuMoreAppsScene.h"
#include "Classes/ZuUserData.h"

#include "engine/base/Trace.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "platform_services/Host.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Each test runs a real menu in the shared Director, so what one test changes lives on in
// process-wide singletons and in the menu's two static flags. SetUp and TearDown between them
// bring all of this back to a known state. A test that touches another singleton or static flag
// has to reset it here too.
class MenuScene : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::AudioEngine::setBackend(engine::AudioEngine::Backend::Silent);
        engine::Trace::get().setEnabled(true);
        engine::Trace::get().take();
        ZuLocale::getInst()->setCurrLocale(0);
    }
    void TearDown() override {
        // The Director goes first, so that no scene is still running when the singletons it may
        // use are released.
        engine::Director::purge();
        ZuMenuScene::firstRun = true;
        ZuMenuScene::_firstRunEver = false;
        ZuAlphabetItems::releaseInstance();
        ZuAppSettings::releaseInstance();
        ZuUserData::releaseInstance();
        ZuLocale::releaseInstance();
        game_services::set_host(nullptr);
        engine::AudioEngine::end();
        engine::SettingsStore::releaseInstance();
        engine::FileUtils::releaseInstance();
        engine::Trace::get().take();
        engine::Trace::get().setEnabled(false);
        // Only the catalogue test sets scratch. In the others it is empty and there is nothing to
        // remove.
        if (!scratch.empty()) fs::remove_all(scratch);
        WidgetTest::TearDown();
    }

    // The menu running as the scene, with its layer.
    ZuMenuScene* run() {
        // The returned pointer owns nothing: once next goes out of scope the Director's scene
        // keeps the menu alive, so the pointer must not be used after a later run() replaces it.
        // The cast needs the menu to be the scene's first child.
        auto next = ZuMenuScene::scene();
        engine::Director::get().replaceScene(next);
        frames(1);
        untilTouchesAreTaken();
        return static_cast<ZuMenuScene*>(next->getChildren().at(0).get());
    }

    // Taking the trace empties it, so events of other kinds are dropped as well. Call this once
    // for each stretch of the test and keep the result.
    std::vector<nlohmann::json> events(const std::string& kind) {
        std::vector<nlohmann::json> found;
        for (auto& e : engine::Trace::get().take()) {
            if (e.value("kind", "") == kind) found.push_back(e);
        }
        return found;
    }

    fs::path scratch;
};

TEST_F(MenuScene, ALaterMenuOfTheProcessTriesTheCatalogueAgain) {
    // The process number keeps test processes that run side by side out of each other's folder.
    scratch = fs::temp_directory_path() / ("lettrova-menu-" + std::to_string(getpid()));
    fs::create_directories(scratch / "assets_common");
    engine::FileUtils::get().setContentRoot(scratch.string());
    engine::FileUtils::get().addSearchPath("assets_common");

    ZuMenuScene* first = run();
    EXPECT_TRUE(first->getChildren().empty());
    EXPECT_TRUE(ZuMenuScene::firstRun);

    // The temporary stream closes at the end of this statement, so the file is complete before the
    // second menu looks for it.
    std::ofstream(scratch / "assets_common" / "MainData.json") << R"({"data": [{"Object Name": "Ant"}]})";
    ZuMenuScene* second = run();
    EXPECT_FALSE(ZuMenuScene::firstRun);
    EXPECT_TRUE(ZuAlphabetItems::getInst()->isLoaded());
    EXPECT_TRUE(second->isScheduled("delayedInit")) << "the splash time runs";
}

TEST_F(MenuScene, WhenTheHostCannotShowTheRatingDialogExitShowsTheOverlay) {
    const fs::path pack = LETTROVA_ASSETS_DIR;
    if (!fs::exists(pack / "assets_common" / "textures")) GTEST_SKIP() << "no content pack";
    engine::FileUtils::get().setContentRoot(pack.string());
    engine::FileUtils::get().addSearchPath("assets_common");
    game_services::set_host(std::make_unique<game_services::Host>()); // no dialogs at all
    // These are stored before the menu runs, so they are in place whenever the game first reads
    // them. The count of 2 must have become 0 after the exit tap.
    engine::SettingsStore::get().setBool("firstRunEver", false);
    engine::SettingsStore::get().setInt("runCount", 2);
    ZuMenuScene::firstRun = false; // built at once

    ZuMenuScene* menu = run();
    engine::MenuItem* exit = nullptr;
    for (const auto& child : menu->getChildren()) {
        // Buttons are not direct children of the layer: they sit inside a Menu, so the tag is
        // looked up one level down.
        if (auto* items = dynamic_cast<engine::Menu*>(child.get())) exit = dynamic_cast<engine::MenuItem*>(items->getChildByTag(ZuMenuScene::ExitButton));
    }
    ASSERT_NE(exit, nullptr);
    engine::Trace::get().take();
    const engine::Rect box = exit->getBoundingBox();
    tap({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});

    auto* overlay = dynamic_cast<ZuMoreAppsScene*>(menu->getChildByTag(ZuMenuScene::MORE_APPS_TAG));
    ASSERT_NE(overlay, nullptr) << "the player can always leave";
    EXPECT_EQ(overlay->getLocalZOrder(), ZuMenuScene::MORE_APPS_Z);
    EXPECT_EQ(ZuUserData::getInst()->getRunCount(), 0);
    EXPECT_FALSE(game_services::is_yes_no_dialog_pending());
}

TEST_F(MenuScene, AnswersToOtherDialogsAreOnlyNotedOrIgnored) {
    ZuMenuScene::firstRun = false;
    ZuMenuScene* menu = run();
    engine::Trace::get().take();
    // Two answers leave one log entry. The first call is noted with its second argument, 1, and
    // the call with 5 and 0 leaves no trace.
    menu->ui_on_yes_no_dialog(2, 1);
    menu->ui_on_yes_no_dialog(5, 0);
    const auto logs = events("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].value("message", ""), "ui_on_yes_no_dialog 1");
    EXPECT_FALSE(engine::Director::get().hasEnded());
    EXPECT_FALSE(engine::SettingsStore::get().snapshot().contains("isRated"));
}

} // namespace
