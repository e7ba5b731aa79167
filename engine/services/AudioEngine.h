#pragma once
// Sound effects (many at once, each with an id) and one background music
// track, over SDL_mixer. Headless runs open no device and decode nothing they
// need not; every call is recorded in the trace (kinds "sound" and "music").
#include <memory>
#include <string>

namespace engine {

class AudioEngine {
public:
    enum class Backend { Mixer, Silent };

    static AudioEngine& get();
    // Stops everything, frees decoded data and closes the device. The chosen
    // backend stays; ids start again from 1.
    static void end();

    // Chosen once before first use (default Mixer); the desktop runner picks
    // Silent headless. Switching ends whatever plays. When the device cannot
    // be opened, Mixer falls back to Silent with one log line.
    static void setBackend(Backend backend);

    // path is the name as the game asked for it (with extension), or the full
    // path FileUtils gave for it. Returns 0 when nothing plays (missing,
    // undecodable); other ids increase. Silent gives an id to every file that
    // exists without decoding it.
    unsigned playEffect(const std::string& path, bool loop);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();

    void playMusic(const std::string& path, bool loop);
    void stopMusic(bool releaseData);
    void pauseMusic();
    void resumeMusic();
    // A track was started, is not stopped and is not paused.
    bool isMusicPlaying() const;

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
    ~AudioEngine();

private:
    AudioEngine();
    struct Mixer; // the open SDL_mixer device and its decoded data

    void reset();
    bool mixerReady();
    unsigned nextId();

    Backend chosen_ = Backend::Mixer;
    Backend active_ = Backend::Mixer;
    std::unique_ptr<Mixer> mixer_;
    unsigned lastId_ = 0;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
};

} // namespace engine
