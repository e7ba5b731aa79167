#pragma once
// Sound effects (many at once, each with an id) and one background music
// track, over SDL_mixer. Headless runs open no device and decode nothing they
// need not; every call is recorded in the trace (kinds "sound" and "music").
#include <string>

namespace engine {

class AudioEngine {
public:
    enum class Backend { Mixer, Silent };

    static AudioEngine& get();
    // Stops everything, frees decoded data and closes the device.
    static void end();

    // Chosen once before first use; the desktop runner picks Silent headless.
    static void setBackend(Backend backend);

    // path is the name as the game asked for it (with extension); it goes
    // through FileUtils. Returns 0 when nothing plays (missing, undecodable).
    unsigned playEffect(const std::string& path, bool loop);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();

    void playMusic(const std::string& path, bool loop);
    void stopMusic(bool releaseData);
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;
};

} // namespace engine
