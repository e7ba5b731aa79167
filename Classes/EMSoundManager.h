#pragma once
// The game's front of the sound engine. Sounds are named without extension,
// relative to the asset search paths; the settings decide what may play.
#include <string>

class EMSoundManager {
public:
    static EMSoundManager* instance();
    static void releaseInstance();

    EMSoundManager() = default;
    virtual ~EMSoundManager() = default;

    static const char* getSoundExtension() { return ".ogg"; }

    // The effect's id, or 0 when nothing was played. A spoken recording (a
    // language's audio folders, the greetings, the games' phrases) plays as
    // the engine's voice: one at a time, the music stepping back meanwhile.
    unsigned playSound(const std::string& name, bool loop);
    static bool isVoice(const std::string& name);
    void stopSound(unsigned id);
    void stopAllSounds();
    // Starts the looping background track unless one is already running
    // (whatever its name) or the music setting is off.
    void playMusic(const std::string& name);
    void stopMusic();
    void preloadSound() {}

    // Music was started and not stopped since; stays true while the app is
    // in the background, so coming back does not restart the track.
    bool musicPlaying() const { return musicPlaying_; }
    bool soundsEnabled() const { return soundsEnabled_; }

private:
    bool musicPlaying_ = false;
    bool soundsEnabled_ = true;
};
