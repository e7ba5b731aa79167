#pragma once
// SDL_image's functions, found in the library when the first picture that
// is no JPEG is decoded (or the first screenshot is written) instead of being
// linked: the library and the codecs it pulls in (TIFF, WebP and theirs)
// would load at every start, before the splash, a JPEG the engine decodes
// itself. Only the texture cache and the renderer's screenshots use it.
#include <SDL_image.h>

namespace engine {

struct ImageApi {
    decltype(&IMG_LoadPNG_RW) loadPngRw = nullptr;
    decltype(&IMG_LoadJPG_RW) loadJpgRw = nullptr;
    decltype(&IMG_SavePNG) savePng = nullptr;
    decltype(&IMG_Quit) quit = nullptr;

    // Loaded on the first call and kept for the life of the process. Null,
    // with one log line, when the library or one of its functions is missing:
    // such pictures then fail to load (each logged) and stand-ins show.
    static const ImageApi* get();
    // Whether get() has loaded it, for a shutdown that must not load it only to quit it.
    static bool loaded();
};

} // namespace engine
