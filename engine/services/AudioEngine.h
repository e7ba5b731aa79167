#pragma once
// Sound effects (many at once, each with an id) and one background music
// track, over SDL_mixer. Headless runs open no device and decode nothing they
// need not; every call is recorded in the trace (kinds "sound" and "music").
//
// Voices are effects that speak: one plays at a time (a new one stops the
// last), and while one plays the music steps down by 10 dB, coming back 0.3 s
// after it ends (a "music" event with op "volume" for each change). A screen
// change stops the effects the old screen started. Headless, an effect's end
// is known from its file's length (an Ogg Vorbis file read without decoding;
// one that cannot be timed counts as over at once, with one log line); with
// the mixer, from its channel.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // An effect played once as a voice: the voice still playing stops first.
    unsigned playVoice(const std::string& path);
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
    // What the music plays at now: 1, or the step down while a voice speaks.
    double getMusicVolume() const { return musicVolume_; }

    // A frame: the seconds pass for whatever plays (not while effects are
    // paused), effects that ended are let go, the music comes back when its
    // time is up. Whatever plays now belongs to the running screen.
    void update(double seconds);
    // The running screen is replaced: every effect it owned stops. Effects
    // started since the last frame (by the tap that changed screens, or by the
    // new screen as it was built) carry on as the new screen's.
    void leaveScreen();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
    ~AudioEngine();

private:
    AudioEngine();
    struct Mixer; // the open SDL_mixer device and its decoded data

    // An effect that has not ended yet.
    struct Playing {
        unsigned id = 0;
        bool voice = false;
        bool loop = false;
        bool screenOwned = false;   // it was already playing when the last frame began
        double secondsLeft = 0;     // headless only; loops never run out
    };

    void reset();
    bool mixerReady();
    unsigned nextId();
    unsigned startEffect(const std::string& path, bool loop, bool voice);
    // Headless: how long the file lasts, read once per file.
    double silentLength(const std::string& fullPath);
    bool stillPlaying(const Playing& effect) const;
    void forget(unsigned id);
    void stopVoice();
    void setMusicVolume(double volume);
    void applyMusicVolume();

    Backend chosen_ = Backend::Mixer;
    Backend active_ = Backend::Mixer;
    std::unique_ptr<Mixer> mixer_;
    unsigned lastId_ = 0;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    std::vector<Playing> playing_;
    std::map<std::string, double> lengths_;
    double musicVolume_ = 1;
    std::optional<double> musicBackIn_; // seconds until the music comes back, once no voice plays
};

} // namespace engine
