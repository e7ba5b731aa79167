#include "engine/services/MixerApi.h"

#include "engine/base/Log.h"

#include <SDL.h>

namespace engine {

namespace {

// The runtime name of the library the build's SDL_mixer headers belong to.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

template <class Fn>
bool find(void* library, const char* name, Fn& out) {
    out = reinterpret_cast<Fn>(SDL_LoadFunction(library, name));
    if (!out) logWarning("sound", "%s lacks %s; sound stays silent", kLibrary, name);
    return out != nullptr;
}

const MixerApi* load() {
    void* library = SDL_LoadObject(kLibrary);
    if (!library) {
        logWarning("sound", "cannot load %s (%s); sound stays silent", kLibrary, SDL_GetError());
        return nullptr;
    }
    static MixerApi api;
    const bool complete = find(library, "Mix_Init", api.init) && find(library, "Mix_Quit", api.quit) &&
                          find(library, "Mix_OpenAudio", api.openAudio) &&
                          find(library, "Mix_CloseAudio", api.closeAudio) &&
                          find(library, "Mix_AllocateChannels", api.allocateChannels) &&
                          find(library, "Mix_LoadWAV_RW", api.loadWavRw) &&
                          find(library, "Mix_FreeChunk", api.freeChunk) &&
                          find(library, "Mix_PlayChannelTimed", api.playChannelTimed) &&
                          find(library, "Mix_HaltChannel", api.haltChannel) && find(library, "Mix_Playing", api.playing) &&
                          find(library, "Mix_Pause", api.pause) &&
                          find(library, "Mix_Resume", api.resume) && find(library, "Mix_LoadMUS", api.loadMus) &&
                          find(library, "Mix_FreeMusic", api.freeMusic) &&
                          find(library, "Mix_PlayMusic", api.playMusic) &&
                          find(library, "Mix_HaltMusic", api.haltMusic) &&
                          find(library, "Mix_PauseMusic", api.pauseMusic) &&
                          find(library, "Mix_ResumeMusic", api.resumeMusic) &&
                          find(library, "Mix_PlayingMusic", api.playingMusic) &&
                          find(library, "Mix_VolumeMusic", api.volumeMusic);
    if (!complete) return nullptr;
    return &api;
}

} // namespace

const MixerApi* MixerApi::get() {
    static const MixerApi* api = load();
    return api;
}

} // namespace engine
