/*
 * Wraps decoded SDL surfaces as picture textures and counts the memory they hold. fromSurface
 * judges whether the pixels can be transparent, converts them through asArgb and hands them to
 * fromArgb, which builds the object. What a renderer keeps in backend_ is counted here, but
 * letting go of it is left to the owning renderer, told by the destructor.
 */
#include "engine/render/SdlTexture.h"

#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

namespace {
constexpr std::size_t kBytesPerPixel = 4; // ARGB8888, as uploaded

// No pixel of the surface can be less than opaque: no alpha channel, no
// colour key, and for a palette no colour with alpha.
bool withoutAlpha(const SDL_Surface& s) {
    if (SDL_HasColorKey(const_cast<SDL_Surface*>(&s))) return false;
    const SDL_PixelFormat& f = *s.format;
    if (f.palette) {
        // Palette formats have no alpha mask, so the mask test below would call them opaque even
        // with a transparent entry.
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
    // Asked before the conversion: ARGB8888 has an alpha mask, so any converted surface would
    // count as not opaque.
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

std::size_t SdlTexture::heldBytes() const {
    const std::size_t frame = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * kBytesPerPixel;
    // Pitch, not width times four, since rows may be padded.
    std::size_t bytes = surface_ ? static_cast<std::size_t>(surface_->pitch) * static_cast<std::size_t>(surface_->h) : 0;
    if (backend_.handle) bytes += frame;
    if (backend_.display) bytes += frame;
    if (backend_.premultiplied) bytes += frame;
    if (backend_.inverse) bytes += frame;
    for (const Baked& baked : backend_.baked) {
        if (baked.texture) bytes += static_cast<std::size_t>(baked.width) * static_cast<std::size_t>(baked.height) * kBytesPerPixel;
    }
    return bytes + backend_.scratch.capacity() * sizeof(std::uint32_t);
}

SdlTexture::~SdlTexture() {
    // The owner stays null until a renderer takes the texture on.
    if (backend_.owner) backend_.owner->forget(*this);
}

} // namespace engine
