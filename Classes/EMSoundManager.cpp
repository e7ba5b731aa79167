/*
 * Decides whether a named sound may play and by which route. A request is checked against the
 * settings, sorted into voice or effect by its path, and turned into a full file name before it
 * reaches the audio engine. Music takes its own route, guarded by a flag that lasts from playMusic
 * to stopMusic.
 */
#include "Classes/EMSoundManager.h"

#include "Classes/ZuLocale.h"
#include "Classes/ZuUserData.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "platform_services/game_services.h"

#include <memory>
#include <string_view>

namespace {
std::unique_ptr<EMSoundManager> g_instance;

constexpr std::string_view kGreetings = "sound/Quillo/";
constexpr std::string_view kGamePhrases = "sound/minigames/";

bool startsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

std::string soundPath(const std::string& name) {
    return engine::FileUtils::get().fullPathFor(name + EMSoundManager::getSoundExtension());
}
} // namespace

EMSoundManager* EMSoundManager::instance() {
    if (!g_instance) g_instance = std::make_unique<EMSoundManager>();
    return g_instance.get();
}

void EMSoundManager::releaseInstance() { g_instance.reset(); }

bool EMSoundManager::isVoice(const std::string& name) {
    if (startsWith(name, kGreetings)) return true;
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole name is kept. For
    // "sound/minigames/en-good" the file is "en-good", which matches a locale whose code is "en".
    const std::string_view file = std::string_view(name).substr(name.rfind('/') + 1);
    for (const Locale& locale : ZuLocale::getInst()->locales()) {
        if (startsWith(name, "sound/" + std::string(locale.name) + " Audio/")) return true;
        // The games' phrases are named after their language ("en-good"); their own sounds are not.
        if (startsWith(name, kGamePhrases) && startsWith(file, std::string(locale.code) + "-")) return true;
    }
    return false;
}

unsigned EMSoundManager::playSound(const std::string& name, bool loop) {
    // Effects stay off on that one phone model; its music is unaffected.
    if (!ZuUserData::getInst()->isItemSoundEnabled() || !soundsEnabled_ || game_services::is_galaxy_s2()) return 0;
    if (name.empty()) return 0;
    engine::AudioEngine& audio = engine::AudioEngine::get();
    // A looped recording goes out as a plain effect; the voice call takes no loop argument.
    if (!loop && isVoice(name)) return audio.playVoice(soundPath(name));
    return audio.playEffect(soundPath(name), loop);
}

void EMSoundManager::stopSound(unsigned id) {
    if (game_services::is_galaxy_s2()) return;
    engine::AudioEngine::get().stopEffect(id);
}

void EMSoundManager::stopAllSounds() { engine::AudioEngine::get().stopAllEffects(); }

void EMSoundManager::playMusic(const std::string& name) {
    if (musicPlaying_) return;
    if (!ZuUserData::getInst()->isMusicEnabled()) return;
    // Set only after the music setting has let the call through, so a refused call can be repeated
    // once the setting is on. An empty name still sets it: the old track stops, and further calls
    // do nothing until stopMusic.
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
