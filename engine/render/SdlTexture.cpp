#include "engine/render/SdlTexture.h"

#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

namespace {
// No pixel of the surface can be less than opaque: no alpha channel, no
// colour key, and for a palette no colour with alpha.
bool withoutAlpha(const SDL_Surface& s) {
    if (SDL_HasColorKey(const_cast<SDL_Surface*>(&s))) return false;
    const SDL_PixelFormat& f = *s.format;
    if (f.palette) {
        for (int i = 0; i < f.palette->ncolors; ++i) {
            if (f.palette->colors[i].a != 255) return false;
        }
        return true;
    }
    return f.Amask == 0;
}
} // namespace

SurfacePtr SdlTexture::asArgb(SurfacePtr surface, const std::string& sourceName) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) logWarning("render", "cannot convert the pixels of '%s': %s", sourceName.c_str(), SDL_GetError());
    return converted;
}

Ref<SdlTexture> SdlTexture::fromSurface(SurfacePtr surface, std::string sourceName) {
    if (!surface) return nullptr;
    const bool opaque = withoutAlpha(*surface);
    return fromArgb(asArgb(std::move(surface), sourceName), std::move(sourceName), opaque);
}

Ref<SdlTexture> SdlTexture::fromArgb(SurfacePtr surface, std::string sourceName, bool opaque) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    Ref<SdlTexture> texture(new SdlTexture(surface->w, surface->h, false));
    texture->name_ = std::move(sourceName);
    texture->surface_ = std::move(surface);
    texture->opaque_ = opaque;
    return texture;
}

SdlTexture::~SdlTexture() {
    if (backend_.owner) backend_.owner->forget(*this);
}

} // namespace engine
