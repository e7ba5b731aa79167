/*
 * Fills one table of SDL_mixer function pointers by name at run time and hands out its address, or
 * null when anything is missing. The first get() runs load(), which opens the library before
 * looking names up; later calls return the stored result.
 */
#include "engine/services/MixerApi.h"

#include "engine/services/LateLibrary.h"

namespace engine {

namespace {

// The runtime name of the library the build's SDL_mixer headers belong to.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

const MixerApi* load() {
    static LateLibrary library(kLibrary, "sound", "sound stays silent");
    if (!library.open()) return nullptr;
    // Static because its address is still used after load() returns.
    static MixerApi api;
    // The chain stops at the first missing name: without Mix_Quit, one line is logged and the
    // later pointers stay null. A member added to MixerApi needs its own find() here, or it stays
    // null in a table reported complete.
    const bool complete = library.find("Mix_Init", api.init) && library.find("Mix_Quit", api.quit) &&
                          library.find("Mix_OpenAudio", api.openAudio) &&
                          library.find("Mix_CloseAudio", api.closeAudio) &&
                          library.find("Mix_AllocateChannels", api.allocateChannels) &&
                          library.find("Mix_LoadWAV_RW", api.loadWavRw) &&
                          library.find("Mix_FreeChunk", api.freeChunk) &&
                          library.find("Mix_PlayChannelTimed", api.playChannelTimed) &&
                          library.find("Mix_HaltChannel", api.haltChannel) && library.find("Mix_Pause", api.pause) &&
                          library.find("Mix_Resume", api.resume) && library.find("Mix_LoadMUS", api.loadMus) &&
                          library.find("Mix_FreeMusic", api.freeMusic) &&
                          library.find("Mix_PlayMusic", api.playMusic) &&
                          library.find("Mix_HaltMusic", api.haltMusic) &&
                          library.find("Mix_PauseMusic", api.pauseMusic) &&
                          library.find("Mix_ResumeMusic", api.resumeMusic) &&
                          library.find("Mix_PlayingMusic", api.playingMusic) &&
                          library.find("Mix_Playing", api.playing) &&
                          library.find("Mix_VolumeMusic", api.volumeMusic);
    return complete ? &api : nullptr;
}

} // namespace

const MixerApi* MixerApi::get() {
    // A null result is kept as well, so a failed load is neither retried nor logged again.
    static const MixerApi* api = load();
    return api;
}

} // namespace engine
