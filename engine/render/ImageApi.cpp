#include "engine/render/ImageApi.h"

#include "engine/base/Log.h"

#include <SDL.h>

namespace engine {

namespace {

// The runtime name of the library the build's SDL_image headers belong to.
constexpr const char* kLibrary = "libSDL2_image-2.0.so.0";

bool& wasLoaded() {
    static bool loaded = false;
    return loaded;
}

template <class Fn>
bool find(void* library, const char* name, Fn& out) {
    out = reinterpret_cast<Fn>(SDL_LoadFunction(library, name));
    if (!out) logWarning("render", "%s lacks %s; only JPEG pictures can be shown", kLibrary, name);
    return out != nullptr;
}

const ImageApi* load() {
    wasLoaded() = true;
    void* library = SDL_LoadObject(kLibrary);
    if (!library) {
        logWarning("render", "cannot load %s (%s); only JPEG pictures can be shown", kLibrary, SDL_GetError());
        return nullptr;
    }
    static ImageApi api;
    const bool complete = find(library, "IMG_Load_RW", api.loadRw) && find(library, "IMG_SavePNG", api.savePng) &&
                          find(library, "IMG_Quit", api.quit);
    if (!complete) return nullptr;
    return &api;
}

} // namespace

const ImageApi* ImageApi::get() {
    static const ImageApi* api = load();
    return api;
}

bool ImageApi::loaded() { return wasLoaded(); }

} // namespace engine
