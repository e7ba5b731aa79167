/*
 * Turns sound names into file paths and passes them to the audio engine once the user's settings
 * allow it. Effects and music have separate switches, and both are read when a sound is requested,
 * so changing a setting does not by itself silence what is already playing. A flag remembers that
 * music was started, and stopMusic has to clear it before another track can begin.
 */
#include "Classes/EMSoundManager.h"

#include "Classes/ZuUserData.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "platform_services/game_services.h"

#include <memory>

namespace {
std::unique_ptr<EMSoundManager> g_instance;

std::string soundPath(const std::string& name) {
    // The name "click" is looked up as "click.ogg"; a name that already had the extension would
    // get it twice.
    return engine::FileUtils::get().fullPathFor(name + EMSoundManager::getSoundExtension());
}
} // namespace

EMSoundManager* EMSoundManager::instance() {
    if (!g_instance) g_instance = std::make_unique<EMSoundManager>();
    return g_instance.get();
}

void EMSoundManager::releaseInstance() { g_instance.reset(); }

unsigned EMSoundManager::playSound(const std::string& name, bool loop) {
    // Effects stay off on that one phone model; its music is unaffected.
    if (!ZuUserData::getInst()->isItemSoundEnabled() || !soundsEnabled_ || game_services::is_galaxy_s2()) return 0;
    if (name.empty()) return 0;
    return engine::AudioEngine::get().playEffect(soundPath(name), loop);
}

void EMSoundManager::stopSound(unsigned id) {
    if (game_services::is_galaxy_s2()) return;
    engine::AudioEngine::get().stopEffect(id);
}

void EMSoundManager::stopAllSounds() { engine::AudioEngine::get().stopAllEffects(); }

void EMSoundManager::playMusic(const std::string& name) {
    if (musicPlaying_) return;
    if (!ZuUserData::getInst()->isMusicEnabled()) return;
    musicPlaying_ = true;
    engine::AudioEngine& audio = engine::AudioEngine::get();
    audio.stopMusic(true);
    if (name.empty()) return;
    audio.playMusic(soundPath(name), true);
}

void EMSoundManager::stopMusic() {
    musicPlaying_ = false;
    engine::AudioEngine::get().stopMusic(true);
}
