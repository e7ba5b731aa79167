#pragma once
// SDL_mixer's functions, found in the library when sound is first needed
// instead of being linked: the library and what it pulls in (synthesisers,
// sound servers, codecs) take longer to load than the rest of the program,
// and a headless run, which never opens a sound device, does not load them.
// Only AudioEngine uses it.
#include <SDL_mixer.h>

namespace engine {

struct MixerApi {
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
    decltype(&Mix_LoadMUS) loadMus = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_PauseMusic) pauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) resumeMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;

    // Loaded on the first call and kept for the life of the process (a
    // library that started sound threads is not safely unloaded). Null, with
    // one log line, when the library or one of its functions is missing.
    static const MixerApi* get();
};

} // namespace engine
