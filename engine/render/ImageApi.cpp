/*
 * Resolves SDL_image's functions at run time: the first get() runs load(), and its result, table
 * or null, answers every later call without another try.
 */
#include "engine/render/ImageApi.h"

#include "engine/services/LateLibrary.h"

namespace engine {

namespace {

// The runtime name of the library the build's SDL_image headers belong to.
constexpr const char* kLibrary = "libSDL2_image-2.0.so.0";

bool& wasLoaded() {
    static bool loaded = false;
    return loaded;
}

const ImageApi* load() {
    // Set before the library is opened, so loaded() is also true after a failed load; get() may
    // still be null then.
    wasLoaded() = true;
    static LateLibrary library(kLibrary, "render", "only JPEG pictures can be shown");
    if (!library.open()) return nullptr;
    static ImageApi api;
    // The chain stops at the first function not found, and a partly filled table is never handed
    // out.
    const bool complete = library.find("IMG_LoadPNG_RW", api.loadPngRw) && library.find("IMG_LoadJPG_RW", api.loadJpgRw) &&
                          library.find("IMG_SavePNG", api.savePng) &&
                          library.find("IMG_Quit", api.quit);
    return complete ? &api : nullptr;
}

} // namespace

const ImageApi* ImageApi::get() {
    static const ImageApi* api = load();
    return api;
}

bool ImageApi::loaded() { return wasLoaded(); }

} // namespace engine
