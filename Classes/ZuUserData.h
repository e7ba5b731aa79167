#pragma once
// The one way the game reads and writes its persistent settings. Nothing is
// cached here: every read asks the engine's store, every write is flushed.
#include "Classes/ZuLocale.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class ZuUserData {
public:
    static ZuUserData* getInst();
    static void releaseInstance();

    ZuUserData() = default;
    virtual ~ZuUserData() = default;

    bool isMusicEnabled();
    void setMusicEnabled(bool enabled);
    bool isItemSoundEnabled();
    void setItemEnabled(bool enabled);
    bool isGameRated();
    void setGameRated(bool rated);
    void setLanguage(const Language& language);
    Language getLanguage();

    void setBoolParam(const char* key, bool value);
    bool getBoolParam(const char* key, bool defaultValue);
    void setIntParam(const char* key, int value);
    int getIntParam(const char* key, int defaultValue);

    // The seconds between two slideshow steps when none were stored.
    static constexpr float kDefaultSlideshowDelaySeconds = 2.0f;
    void setSlideshowDelay(float seconds);
    float getSlideshowDelay();

    // A count that only goes up: another copy's counting adds to this one's.
    void increaseCount(const std::string& key);
    // Sets each key to 0 and flushes once: a set, which wins over what
    // another copy counted before it.
    void resetCounts(const std::vector<std::string>& keys);
    // Every stored key that begins so, with its value as stored (any type).
    nlohmann::json getParamsStartingWith(const std::string& prefix);

    int getRunCount();
    void increaseRunCount();
    void resetRunCount();

    // The run count was already increased in this process; never stored.
    bool runCounted = false;
};
