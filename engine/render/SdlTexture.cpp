#include "engine/render/SdlTexture.h"

#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

namespace {
constexpr std::size_t kBytesPerPixel = 4; // ARGB8888, as uploaded
} // namespace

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

std::size_t SdlTexture::heldBytes() const {
    const std::size_t frame = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * kBytesPerPixel;
    std::size_t bytes = surface_ ? static_cast<std::size_t>(surface_->pitch) * static_cast<std::size_t>(surface_->h) : 0;
    if (backend_.handle) bytes += frame;
    if (backend_.display) bytes += frame;
    return bytes + backend_.scratch.capacity() * sizeof(std::uint32_t);
}

SdlTexture::~SdlTexture() {
    if (backend_.owner) backend_.owner->forget(*this);
}

} // namespace engine
