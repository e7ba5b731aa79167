#include "engine/render/TtfApi.h"

#include "engine/base/Log.h"

#include <SDL.h>

namespace engine {

namespace {

// The runtime name of the library the build's SDL_ttf headers belong to.
constexpr const char* kLibrary = "libSDL2_ttf-2.0.so.0";

template <class Fn>
bool find(void* library, const char* name, Fn& out) {
    out = reinterpret_cast<Fn>(SDL_LoadFunction(library, name));
    if (!out) logWarning("font", "%s lacks %s; labels show no text", kLibrary, name);
    return out != nullptr;
}

const TtfApi* load() {
    void* library = SDL_LoadObject(kLibrary);
    if (!library) {
        logWarning("font", "cannot load %s (%s); labels show no text", kLibrary, SDL_GetError());
        return nullptr;
    }
    static TtfApi api;
    const bool complete = find(library, "TTF_Init", api.init) && find(library, "TTF_WasInit", api.wasInit) &&
                          find(library, "TTF_Quit", api.quit) && find(library, "TTF_OpenFont", api.openFont) &&
                          find(library, "TTF_CloseFont", api.closeFont) &&
                          find(library, "TTF_FontHeight", api.fontHeight) &&
                          find(library, "TTF_GlyphIsProvided32", api.glyphIsProvided32) &&
                          find(library, "TTF_RenderGlyph32_Blended", api.renderGlyph32Blended) &&
                          find(library, "TTF_SetFontWrappedAlign", api.setFontWrappedAlign) &&
                          find(library, "TTF_RenderUTF8_Blended_Wrapped", api.renderUtf8BlendedWrapped);
    if (!complete) return nullptr;
    return &api;
}

} // namespace

const TtfApi* TtfApi::get() {
    static const TtfApi* api = load();
    return api;
}

} // namespace engine
