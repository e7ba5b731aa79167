/*
 * Brings surfaces to one pixel format and wraps them in a texture that owns them; no renderer is
 * involved until the first draw, and the destructor reports to the renderer that holds the
 * backend, if there is one.
 */
#include "engine/render/SdlTexture.h"

#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

Ref<SdlTexture> SdlTexture::fromSurface(SurfacePtr surface, std::string sourceName) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) {
            logWarning("render", "cannot convert the pixels of '%s': %s", sourceName.c_str(), SDL_GetError());
            return nullptr;
        }
        surface = std::move(converted);
    }
    Ref<SdlTexture> texture(new SdlTexture(surface->w, surface->h, false));
    texture->name_ = std::move(sourceName);
    texture->surface_ = std::move(surface);
    return texture;
}

SdlTexture::~SdlTexture() {
    // The owner stays null for a texture no renderer has taken up.
    if (backend_.owner) backend_.owner->forget(*this);
}

} // namespace engine
