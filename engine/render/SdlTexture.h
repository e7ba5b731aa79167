#pragma once
// The texture type of the SDL backend. A picture texture holds its decoded
// pixels (32-bit ARGB, straight alpha) until a renderer first draws it; the
// upload is then the one copy, and the decoded pixels are freed unless the
// texture keeps them (text pictures do: their shadows are made from them).
// Textures can be made before any renderer exists and outlive one: a
// renderer that goes away reads its uploads back first. A target texture
// lives in one renderer only.
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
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
    // The surface in ARGB8888 (itself when it is already); null when it
    // cannot be converted (logged with the name).
    static SurfacePtr asArgb(SurfacePtr surface, const std::string& sourceName);
    // Takes pixels already in ARGB8888, saying whether every one is opaque.
    static Ref<SdlTexture> fromArgb(SurfacePtr surface, std::string sourceName, bool opaque);
    ~SdlTexture() override;

    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    const std::string& sourceName() const override { return name_; }
    // The decoded surface, and what the drawing renderer holds for it.
    std::size_t heldBytes() const override;

    bool isTarget() const { return target_; }
    // Every pixel fully opaque (a picture without alpha, such as a JPEG): it
    // may be drawn by plain copy where it would blend at full opacity.
    bool isOpaque() const { return opaque_; }
    // The decoded pixels; null for targets, and for pictures once uploaded
    // unless they keep their pixels.
    const SDL_Surface* surface() const { return surface_.get(); }
    void setKeepsPixels(bool keep) { keepsPixels_ = keep; }
    bool keepsPixels() const { return keepsPixels_; }
    // Decodes the picture again from its file (null, logged, when it cannot).
    // With one, a renderer may let go of the upload of a full-window picture
    // it has baked at the window's size, and load it again if another size
    // is ever asked for (the window resized).
    using Reloader = std::function<SurfacePtr()>;
    void setReloader(Reloader reload) { reload_ = std::move(reload); }

private:
    friend class SdlRenderer;
    SdlTexture(int width, int height, bool target) : width_(width), height_(height), target_(target) {}

    int width_;
    int height_;
    bool target_;
    bool opaque_ = false;
    bool keepsPixels_ = false;
    std::string name_;
    // Mutable: the renderer frees it once uploaded and reads it back when it
    // goes away, both while drawing through a const reference.
    mutable SurfacePtr surface_;
    Reloader reload_;

    // A scaled or tinted draw's picture made once: the source rectangle at
    // the drawn size with the tint and opacity in its pixels, so the draw is
    // a plain copy of it, and the next frames' too while they draw the same.
    // `frame` is the renderer's frame of its last use; `reused` says a later
    // frame drew it again (one that never is, a fade's, makes room first).
    struct Baked {
        SDL_Rect source{0, 0, 0, 0};
        int width = 0, height = 0;
        SDL_Color mod{255, 255, 255, 255};
        SDL_Texture* texture = nullptr;
        unsigned long frame = 0;
        bool reused = false;
    };
    static constexpr int kBakedPerTexture = 4; // a label's text and its shadow, and a little more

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
        Baked baked[kBakedPerTexture];
        // Pictures: the pixels premultiplied, and with their colours inverted
        // (for dark tints), made the first time a skeleton part needs them.
        SDL_Texture* premultiplied = nullptr;
        SDL_Texture* inverse = nullptr;
    };
    mutable Backend backend_;
};

} // namespace engine
