/*
 * Brings the game up and takes it down. Start-up hands the platform facade its store link,
 * prepares the director and the asset search paths, settles the interface and content languages
 * from the stored settings, seeds the random generator and finally runs the menu scene. The
 * background and foreground handlers pass straight on to the facade. At the end the director calls
 * the hook registered here, which drops the singletons.
 */
#include "Classes/AppDelegate.h"

#include "Classes/EMSoundManager.h"
#include "Classes/ZuAlphabetItems.h"
#include "Classes/ZuAlphabets.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuMenuScene.h"
#include "Classes/ZuUserData.h"
#include "Classes/localized.h"

#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "platform_services/BuildSettings.h"
#include "platform_services/game_services.h"

#include <cstdlib>

engine::Ref<engine::Scene> AppDelegate::firstScene() { return ZuMenuScene::scene(); }

bool AppDelegate::applicationDidFinishLaunching() {
    // A first launch stores its language, that it was detected and that the
    // first menu came: one durable write, not one for each.
    engine::SettingsStore::Batch oneWrite(engine::SettingsStore::get());

    game_services::init_info info;
    info.store_link = build_settings::store_link;
    game_services::init(info);

    auto& director = engine::Director::get();
    // Registered before any scene runs; the hook is a static function and needs no delegate
    // object.
    director.setBeforePurgeHook(&AppDelegate::releaseSingletons);

    auto& files = engine::FileUtils::get();
    files.addSearchPath("assets_common");
    files.addSearchPath("assets_android");
    files.addSearchPath("Shaders");

    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);

    ZuUserData* settings = ZuUserData::getInst();
    // The default of false makes a missing entry count as a first launch.
    if (settings->getBoolParam("langDetected", false)) {
        localized::shared()->setLocalization(settings->getLanguage());
    } else {
        // First launch: keep the table the device language gave; only the
        // stored content language falls back to English.
        Language detected = localized::shared()->getCurrentLanguage();
        if (!ZuLocale::isContentLanguage(detected)) detected = ZuLocale::ENGLISH;
        settings->setLanguage(detected);
        settings->setBoolParam("langDetected", true);
    }
    // Both branches arrive with a language stored, so the content locale follows the saved value
    // and is set before the first scene is built. ZuAlphabets picks its letters by this locale.
    ZuLocale::getInst()->setCurrLocale(settings->getLanguage());

    srand48(engine::startupSeed());

    director.runWithScene(firstScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() { game_services::game_do_pause(); }

void AppDelegate::applicationWillEnterForeground() {
    game_services::game_do_resume();
    game_services::set_app_is_goint_to_bg(false);
}

// ZuAlphabets, ZuAppSettings and EMSoundManager build a new instance when asked for one after
// this. The audio engine and the settings store go after the game's own objects.
void AppDelegate::releaseSingletons() {
    ZuAlphabets::releaseInstance();
    ZuAlphabetItems::releaseInstance();
    ZuAppSettings::releaseInstance();
    EMSoundManager::releaseInstance();
    ZuUserData::releaseInstance();
    ZuLocale::releaseInstance();
    engine::AudioEngine::end();
    engine::SettingsStore::releaseInstance();
    // This engine has no script-engine manager to release.
}
