/*
 * Fills a table of SDL_ttf function pointers by name from a library opened at run time. The first
 * call to get() runs load() and stores the outcome, and later calls return that same pointer.
 */
#include "engine/render/TtfApi.h"

#include "engine/services/LateLibrary.h"

namespace engine {

namespace {

// The runtime name of the library the build's SDL_ttf headers belong to.
constexpr const char* kLibrary = "libSDL2_ttf-2.0.so.0";

const TtfApi* load() {
    // Static because the pointers in the table lead into this library, so both must live equally
    // long.
    static LateLibrary library(kLibrary, "font", "labels show no text");
    if (!library.open()) return nullptr;
    static TtfApi api;
    // The chain stops at the first name not found, leaving the later pointers null.
    const bool complete = library.find("TTF_Init", api.init) && library.find("TTF_WasInit", api.wasInit) &&
                          library.find("TTF_Quit", api.quit) && library.find("TTF_OpenFont", api.openFont) &&
                          library.find("TTF_CloseFont", api.closeFont) &&
                          library.find("TTF_FontHeight", api.fontHeight) &&
                          library.find("TTF_FontLineSkip", api.fontLineSkip) &&
                          library.find("TTF_SizeUTF8", api.sizeUtf8) &&
                          library.find("TTF_GlyphIsProvided32", api.glyphIsProvided32) &&
                          library.find("TTF_RenderGlyph32_Blended", api.renderGlyph32Blended) &&
                          library.find("TTF_SetFontWrappedAlign", api.setFontWrappedAlign) &&
                          library.find("TTF_RenderUTF8_Blended_Wrapped", api.renderUtf8BlendedWrapped);
    return complete ? &api : nullptr;
}

} // namespace

const TtfApi* TtfApi::get() {
    // A null result is kept too, so a failed load isn't tried again.
    static const TtfApi* api = load();
    return api;
}

} // namespace engine
