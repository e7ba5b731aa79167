/*
 * Puts typed getters and setters, each with its key and default, in front of the engine's
 * SettingsStore, through one object created on first use. Bool and int setters go through
 * setBoolParam() and setIntParam(), which drop a null key; the slideshow delay and the counts go
 * to the store directly.
 */
#include "Classes/ZuUserData.h"

#include "Classes/ZuSettingsKeys.h"
#include "engine/base/Log.h"
#include "engine/services/SettingsStore.h"

#include <memory>

namespace {
std::unique_ptr<ZuUserData> g_instance;

// Values are stored under these texts: after a change to one, reads no longer find the old value
// and fall back to the default.
const char* const kLanguage = "language";
const char* const kItemSoundEnabled = "itemSoundEnabled";
const char* const kIsRated = "isRated";
const char* const kSlideshowDelay = "SlideshowDelay";
const char* const kRunCount = "runCount";

engine::SettingsStore& store() { return engine::SettingsStore::get(); }

// A null key is a caller's bug: it is logged and never reaches the store.
bool validKey(const char* key) { return engine::check(key != nullptr, "ZuUserData: setting key is null"); }
} // namespace

ZuUserData* ZuUserData::getInst() {
    // Creation takes no lock, so first calls must not come from two threads at once.
    if (!g_instance) g_instance = std::make_unique<ZuUserData>();
    return g_instance.get();
}

// Pointers from getInst() are dead after this. The next call makes a new object whose runCounted
// is false again, while stored settings remain.
void ZuUserData::releaseInstance() { g_instance.reset(); }

bool ZuUserData::isMusicEnabled() { return store().getBool(ZuSettingsKeys::SETTINGS_PLAY_BG_MUSIC, true); }

void ZuUserData::setMusicEnabled(bool enabled) { setBoolParam(ZuSettingsKeys::SETTINGS_PLAY_BG_MUSIC, enabled); }

bool ZuUserData::isItemSoundEnabled() { return store().getBool(kItemSoundEnabled, true); }

void ZuUserData::setItemEnabled(bool enabled) { setBoolParam(kItemSoundEnabled, enabled); }

bool ZuUserData::isGameRated() { return store().getBool(kIsRated, false); }

void ZuUserData::setGameRated(bool rated) { setBoolParam(kIsRated, rated); }

// Stored as a plain number, so renumbering the languages would change what saved settings mean.
void ZuUserData::setLanguage(const Language& language) { setIntParam(kLanguage, language); }

Language ZuUserData::getLanguage() { return store().getInt(kLanguage, ZuLocale::ENGLISH); }

void ZuUserData::setBoolParam(const char* key, bool value) {
    if (!validKey(key)) return;
    store().setBool(key, value);
    store().flush();
}

bool ZuUserData::getBoolParam(const char* key, bool defaultValue) {
    return validKey(key) ? store().getBool(key, defaultValue) : defaultValue;
}

void ZuUserData::setIntParam(const char* key, int value) {
    if (!validKey(key)) return;
    store().setInt(key, value);
    store().flush();
}

int ZuUserData::getIntParam(const char* key, int defaultValue) {
    return validKey(key) ? store().getInt(key, defaultValue) : defaultValue;
}

void ZuUserData::setSlideshowDelay(float seconds) {
    store().setFloat(kSlideshowDelay, seconds);
    store().flush();
}

float ZuUserData::getSlideshowDelay() { return store().getFloat(kSlideshowDelay, kDefaultSlideshowDelaySeconds); }

void ZuUserData::increaseCount(const std::string& key) {
    store().increment(key);
    store().flush();
}

void ZuUserData::resetCounts(const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    for (const std::string& key : keys) store().setInt(key, 0);
    store().flush();
}

nlohmann::json ZuUserData::getParamsStartingWith(const std::string& prefix) {
    nlohmann::json found = nlohmann::json::object();
    const nlohmann::json all = store().snapshot();
    // get_ref() below throws on anything but an object, so such a snapshot gives an empty result.
    if (!all.is_object()) return found;
    // Keys are sorted: the matching ones stand together from the first at or after the prefix.
    const auto& members = all.get_ref<const nlohmann::json::object_t&>();
    // With the keys "a", "run.1", "run.2" and "s", the prefix "run." starts at "run.1" and stops
    // at "s". An empty prefix matches every key.
    for (auto it = members.lower_bound(prefix); it != members.end() && it->first.starts_with(prefix); ++it) {
        found[it->first] = it->second;
    }
    return found;
}

int ZuUserData::getRunCount() { return store().getInt(kRunCount, 0); }

// A count, not a setting: two copies started together both count their run.
void ZuUserData::increaseRunCount() {
    store().increment(kRunCount);
    store().flush();
}

// Leaves runCounted as it is, so a run already counted in this process stays marked.
void ZuUserData::resetRunCount() { setIntParam(kRunCount, 0); }
