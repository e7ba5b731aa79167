#pragma once
// The Renderer over SDL2's renderer. In a window it asks for a hardware
// renderer with vsync and falls back to software; headless it draws on the
// software renderer into a surface of its own, so no display is needed.
//
// Points map to pixels with y flipped (the scene's origin is the lower left).
// Every quad is two textured triangles, so rotation, non-uniform scale and
// mirroring all come out right. Drawing into a render target accumulates
// premultiplied colour (that is what source-alpha blending leaves in a
// transparent target); the target is shown through a straight-alpha copy made
// when it is next drawn, so it blends like any other picture.
#include "engine/render/Renderer.h"
#include "engine/render/SdlTexture.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class SdlRenderer final : public Renderer {
public:
    // Null (logged) when SDL cannot make any renderer for the window.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync = true);
    // Null (logged) when the surface or the renderer cannot be made.
    static std::unique_ptr<SdlRenderer> createHeadless(int pixelWidth, int pixelHeight);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void drawTexture(const Texture& texture, const Rect& source, Size quadSize,
                     const Affine& nodeToTarget, Color3B tint, std::uint8_t opacity,
                     BlendFunc blend) override;
    // Runs of triangles go to SDL_RenderGeometry in one call each. On the
    // software renderer, pairs it would turn into a copy that snaps to whole
    // pixels or loses a quarter turn are drawn as four triangles instead.
    void drawTriangles(const Texture& texture, std::span<const TriangleVertex> vertices,
                       std::span<const int> indices, const Affine& nodeToTarget, BlendFunc blend) override;
    // Dark colours take a second pass of the picture with its colours
    // inverted, added on top; multiply and screen draw the premultiplied
    // picture (screen needs custom blending and is drawn additive without it).
    void drawPartTriangles(const Texture& texture, std::span<const TriangleVertex> vertices,
                           std::span<const Color3B> darkColors, std::span<const int> indices, const Affine& nodeToTarget,
                           PartBlend blend) override;
    Ref<Texture> createTarget(int pixelWidth, int pixelHeight) override;
    // A picture made straight in this renderer's memory, its ARGB8888 rows
    // written by fill (false: the picture is not made); null when the
    // renderer cannot hold it. Only where that memory is the picture's own
    // (the software renderer) does this save a copy; elsewhere it makes none.
    Ref<SdlTexture> createPicture(int pixelWidth, int pixelHeight, std::string sourceName, bool opaque,
                                  const std::function<bool(std::uint8_t* pixels, int pitch)>& fill);
    void pushTarget(Texture& target) override;
    void popTarget() override;
    void pushClip(const Rect& targetRect) override;
    void popClip() override;

    // The frame around the scene's drawing: clear the window target, then show it.
    void clear(Color3B color = colors::Black);
    // Shows the frame; the next draws belong to the next frame.
    void present();
    // Scaled or tinted pictures baked so far (each at one drawn size and
    // tint); a draw that repeats bakes once.
    unsigned long bakedCopiesMade() const { return bakedCopiesMade_; }
    // The bytes of the pictures this renderer holds now: uploads, render
    // targets and their copies, baked pictures.
    std::size_t heldPictureBytes() const;

    // The window target's pixels as they are now (ARGB8888); null on failure.
    SurfacePtr readPixels();
    // Writes the window target as a PNG file; false (logged) on failure.
    bool saveScreenshot(const std::string& path);

    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }
    bool isSoftware() const { return software_; }
    bool hasVsync() const { return vsync_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    friend class SdlTexture;
    SdlRenderer(SDL_Renderer* renderer, SurfacePtr ownSurface);

    struct Level {
        SdlTexture* target = nullptr; // null: the window target
        int pixelHeight = 0;
        std::vector<SDL_Rect> clips;  // innermost last, already intersected
        bool valid = true;            // false: a bad pushTarget; draws go nowhere
    };

    SDL_Texture* handleFor(const SdlTexture& texture);
    void setMod(const SdlTexture& texture, SDL_Texture* handle, SDL_Color mod);
    // Draws a scaled or tinted copy on the window as a plain copy of its
    // baked picture, baking it unless an earlier draw did; false when the
    // draw is left to the caller (neither scaled nor tinted, or no copy).
    bool drawBaked(const SdlTexture& texture, const SDL_Rect& source, const SDL_FRect& dst, SDL_Color mod,
                   BlendFunc blend);
    bool bake(const SdlTexture& texture, SDL_Texture* handle, SdlTexture::Baked& into);
    // After baking a picture that covers the window: frees its upload when it
    // has no alpha and can be decoded again from its file.
    void letGoOfFullWindowUpload(const SdlTexture& texture, const SDL_FRect& dst);
    // Gives a picture whose decoded pixels were freed a copy read back from
    // its upload, so another renderer can upload it; false (logged) on failure.
    bool readBack(const SdlTexture& texture);
    // A copy of a picture's upload, read back; null (logged) when it has none or it cannot be read.
    SurfacePtr uploadedPixels(const SdlTexture& texture);
    // Sets the texture's blend mode; true when the mode wants premultiplied colour.
    bool applyBlendMode(const SdlTexture& texture, SDL_Texture* handle, BlendFunc blend);
    // Keeps the software renderer from copying triangle pairs it would copy wrong.
    void splitLossyRectangles();
    // Fills the triangle buffers for the current target; false when the
    // call draws nothing (logged when an index is out of range).
    bool prepareTriangles(const SdlTexture& texture, std::span<const TriangleVertex> vertices,
                          std::span<const int> indices, const Affine& m, bool premultiplied);
    void renderPrepared(SDL_Texture* handle);
    // A picture's premultiplied or inverted copy; null when it cannot be made.
    SDL_Texture* variantFor(const SdlTexture& texture, bool inverse);
    bool refreshDisplayCopy(const SdlTexture& texture);
    void applyClip();
    int blendModeFor(BlendFunc blend);
    void forget(const SdlTexture& texture); // the texture is going away
    void releaseBackend(const SdlTexture& texture);

    SDL_Renderer* renderer_ = nullptr;
    SurfacePtr ownSurface_; // headless: what the software renderer draws into
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    bool software_ = false;
    bool vsync_ = false;
    bool customBlendWorks_ = true;
    unsigned long frame_ = 1; // counts presents: the frames of the baked pictures' uses
    unsigned long bakedCopiesMade_ = 0;
    bool partBlendLogged_ = false;
    std::vector<Level> levels_;
    std::unordered_set<const SdlTexture*> uploaded_;
    // drawTriangles' buffers, kept between calls so a frame allocates nothing.
    std::vector<SDL_Vertex> triangleVertices_;
    std::vector<int> triangleIndices_;
    std::vector<TriangleVertex> darkVertices_;
};

} // namespace engine
