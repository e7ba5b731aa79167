#pragma once
// SDL_ttf's functions, found in the library when the first text is drawn
// instead of being linked: the library and what it pulls in (FreeType,
// HarfBuzz, GLib and theirs) would load at every start, before the first
// frame, which shows no text. Only FontCache and the text pictures use it.
#include <SDL_ttf.h>

namespace engine {

struct TtfApi {
    decltype(&TTF_Init) init = nullptr;
    decltype(&TTF_WasInit) wasInit = nullptr;
    decltype(&TTF_Quit) quit = nullptr;
    decltype(&TTF_OpenFont) openFont = nullptr;
    decltype(&TTF_CloseFont) closeFont = nullptr;
    decltype(&TTF_FontHeight) fontHeight = nullptr;
    decltype(&TTF_FontLineSkip) fontLineSkip = nullptr;
    decltype(&TTF_SizeUTF8) sizeUtf8 = nullptr;
    decltype(&TTF_GlyphIsProvided32) glyphIsProvided32 = nullptr;
    decltype(&TTF_RenderGlyph32_Blended) renderGlyph32Blended = nullptr;
    decltype(&TTF_SetFontWrappedAlign) setFontWrappedAlign = nullptr;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) renderUtf8BlendedWrapped = nullptr;

    // Loaded on the first call and kept for the life of the process. Null,
    // with one log line, when the library or one of its functions is missing:
    // labels then show no text.
    static const TtfApi* get();
};

} // namespace engine
