#pragma once
// The texture type of the SDL backend. A picture texture keeps its decoded
// pixels (32-bit ARGB, straight alpha) and is uploaded to a renderer the first
// time that renderer draws it, so textures can be made before any renderer
// exists and outlive one. A target texture lives in one renderer only.
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SdlRenderer;

struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

class SdlTexture final : public Texture {
public:
    // Takes the pixels of any surface (converted to ARGB8888); null when the
    // surface is null or cannot be converted.
    static Ref<SdlTexture> fromSurface(SurfacePtr surface, std::string sourceName);
    ~SdlTexture() override;

    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    const std::string& sourceName() const override { return name_; }
    // The decoded surface, and what the drawing renderer holds for it.
    std::size_t heldBytes() const override;

    bool isTarget() const { return target_; }
    // The decoded pixels; null for targets.
    const SDL_Surface* surface() const { return surface_.get(); }

private:
    friend class SdlRenderer;
    SdlTexture(int width, int height, bool target) : width_(width), height_(height), target_(target) {}

    int width_;
    int height_;
    bool target_;
    std::string name_;
    SurfacePtr surface_;

    // What the renderer that last drew the texture keeps for it. Mutable: the
    // renderer uploads lazily while drawing through a const reference.
    struct Backend {
        SdlRenderer* owner = nullptr;
        SDL_Texture* handle = nullptr;  // uploaded pixels, or the render target
        SDL_Texture* display = nullptr; // targets: straight-alpha copy that is drawn
        bool displayStale = true;       // the target was drawn into since the copy
        int blendMode = -1;             // SDL_BlendMode set on the drawn handle
        SDL_Color mod{255, 255, 255, 255}; // colour and alpha mod set on it
        std::vector<std::uint32_t> scratch; // readback buffer, kept between refreshes
        // Pictures: the pixels premultiplied, and with their colours inverted
        // (for dark tints), made the first time a skeleton part needs them.
        SDL_Texture* premultiplied = nullptr;
        SDL_Texture* inverse = nullptr;
    };
    mutable Backend backend_;
};

} // namespace engine
