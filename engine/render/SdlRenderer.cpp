#include "engine/render/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/ImageApi.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

SDL_BlendFactor sdlFactor(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
    case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
    case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    }
    return SDL_BLENDFACTOR_ONE;
}

// The closest of SDL's built-in modes, for renderers without custom blending
// (the software renderer).
SDL_BlendMode builtinBlendMode(BlendFunc blend) {
    // The order of the tests matters: a destination factor of One adds whatever the source factor
    // is, and what matches neither test blends by alpha, so DstAlpha with Zero comes out as BLEND.
    if (blend.dst == BlendFactor::One) return SDL_BLENDMODE_ADD;
    if (blend.src == BlendFactor::One && blend.dst == BlendFactor::Zero) return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
}

bool isBuiltin(BlendFunc blend) {
    return blend == kBlendAlpha || blend == kBlendAdditive ||
           blend == BlendFunc{BlendFactor::One, BlendFactor::Zero};
}

// Straight alpha from the premultiplied colour a transparent target holds.
void unpremultiply(std::vector<std::uint32_t>& pixels) {
    // Channels are rounded to the nearest value: 64 at alpha 128 gives (64 * 255 + 64) / 128 =
    // 128. The cap at 255 catches a channel larger than its alpha, which additive drawing can
    // leave. Opaque pixels need no division, and alpha 0 must not reach it.
    for (std::uint32_t& p : pixels) {
        const std::uint32_t a = p >> 24;
        if (a == 255) continue;
        if (a == 0) {
            p = 0;
            continue;
        }
        auto channel = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (channel((p >> 16) & 0xff) << 16) | (channel((p >> 8) & 0xff) << 8) |
            channel(p & 0xff);
    }
}

// How the software renderer would take two consecutive triangles: as they
// are, or, when they make an upright rectangle, as a plain copy of it. A copy
// snaps the rectangle to whole pixels (neighbours in a mesh then show gaps
// between them) and cannot turn the picture (a region turned on its page
// would come out turned): such pairs must go as triangles of another shape.
enum class PairShape { Triangles, FaithfulCopy, LossyCopy };

// Exact equality is what the software renderer tests; a tolerance only sends
// more pairs the (correct) triangle way.
bool same(float a, float b) { return std::fabs(a - b) <= 1e-3f; }
bool wholePixel(float v) { return std::fabs(v - std::round(v)) <= 1e-3f; }

// Collects the distinct x and y values of four corners, given in target pixels. A third value on
// either axis means the corners make no upright rectangle. Corners (0,0), (10,0), (10,10), (0,10)
// leave xs = {0, 10} and ys = {0, 10}, and go on to the tests for a faithful copy.
PairShape shapeOf(const SDL_Vertex* corner[4]) {
    float xs[2] = {corner[0]->position.x, 0}, ys[2] = {corner[0]->position.y, 0};
    int nx = 1, ny = 1;
    for (int k = 1; k < 4; ++k) {
        const SDL_FPoint p = corner[k]->position;
        if (!same(p.x, xs[0])) {
            if (nx == 1) xs[nx++] = p.x;
            else if (!same(p.x, xs[1])) return PairShape::Triangles;
        }
        if (!same(p.y, ys[0])) {
            if (ny == 1) ys[ny++] = p.y;
            else if (!same(p.y, ys[1])) return PairShape::Triangles;
        }
    }
    // A single x or y value means the corners lie on one line, with no rectangle to copy.
    if (nx != 2 || ny != 2) return PairShape::Triangles;
    // An edge at 10.5 would be moved by the copy's snapping, so one fractional edge is enough to
    // rule the copy out.
    if (!wholePixel(xs[0]) || !wholePixel(xs[1]) || !wholePixel(ys[0]) || !wholePixel(ys[1])) return PairShape::LossyCopy;
    // In an unturned picture, mirrored or not, corners with the same x share u and corners with
    // the same y share v.
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            const SDL_Vertex& p = *corner[i];
            const SDL_Vertex& q = *corner[j];
            // The picture turned a quarter: u follows y, or v follows x.
            if (same(p.position.x, q.position.x) && std::fabs(p.tex_coord.x - q.tex_coord.x) > 1e-6f) return PairShape::LossyCopy;
            if (same(p.position.y, q.position.y) && std::fabs(p.tex_coord.y - q.tex_coord.y) > 1e-6f) return PairShape::LossyCopy;
        }
    }
    return PairShape::FaithfulCopy;
}

// Copies up to this many times the target's area are left whole (cutting
// moves their edges by a pixel); larger ones are cut to the target.
constexpr float kCutCopiesOver = 4.0f;

// One axis of a scaled copy, cut to the part inside [0, limit) plus whatever
// rounds it out to whole source pixels. False when none of it is inside.
bool cutToTarget(float& dst0, float& dstLength, int& src0, int& srcLength, float limit, bool flipped) {
    const float v0 = std::max(dst0, 0.0f), v1 = std::min(dst0 + dstLength, limit);
    if (v1 <= v0) return false;
    const float perPoint = static_cast<float>(srcLength) / dstLength; // source pixels per target pixel
    const float a = (flipped ? dst0 + dstLength - v1 : v0 - dst0) * perPoint;
    const float b = (flipped ? dst0 + dstLength - v0 : v1 - dst0) * perPoint;
    const int first = std::clamp(static_cast<int>(std::floor(a)), 0, srcLength);
    const int last = std::clamp(static_cast<int>(std::ceil(b)), first, srcLength);
    const float newLength = static_cast<float>(last - first) / perPoint;
    dst0 = flipped ? dst0 + dstLength - static_cast<float>(last) / perPoint : dst0 + static_cast<float>(first) / perPoint;
    dstLength = newLength;
    src0 += first;
    srcLength = last - first;
    return srcLength > 0;
}

// A source factor of one expects premultiplied colour: opacity scales it too.
SDL_Color modFor(bool premultiplied, Color3B tint, std::uint8_t opacity) {
    if (!premultiplied) return SDL_Color{tint.r, tint.g, tint.b, opacity};
    return SDL_Color{static_cast<Uint8>(tint.r * opacity / 255), static_cast<Uint8>(tint.g * opacity / 255),
                     static_cast<Uint8>(tint.b * opacity / 255), opacity};
}

// Rectangles that do not meet give one of zero size at a's corner. The draw calls test for that
// zero width or height and return early.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) out = SDL_Rect{a.x, a.y, 0, 0};
    return out;
}

} // namespace

// Falls back to software when no accelerated renderer can be made; vsync is not requested then.
// Returns null when both attempts fail. The new object owns the SDL renderer, but not the window.
std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) {
        logWarning("render", "no hardware renderer (%s); drawing in software", SDL_GetError());
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!r) {
        logError("render", "cannot create a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr));
}

// Sizes below 1 are raised to 1, so a zero or negative size still gives a one-pixel surface.
std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(int pixelWidth, int pixelHeight) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, pixelWidth), std::max(1, pixelHeight),
                                                      32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        logWarning("render", "cannot create a %dx%d surface: %s", pixelWidth, pixelHeight, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface.get());
    if (!r) {
        logError("render", "cannot create the software renderer: %s", SDL_GetError());
        return nullptr;
    }
    // The renderer draws into this surface, so the object keeps it. The destructor's body destroys
    // the SDL renderer before the member surface is freed.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, std::move(surface)));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SurfacePtr ownSurface)
    : renderer_(renderer), ownSurface_(std::move(ownSurface)) {
    // Reads back what SDL really created, which can differ from what was requested: software_
    // picks the drawing paths.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_) != 0) {
        logWarning("render", "cannot read the output size: %s", SDL_GetError());
    }
    // The entry of the output itself: a null target, full height, no clip. popTarget() refuses to
    // remove it, so levels_.back() is valid everywhere else.
    levels_.push_back(Level{nullptr, outputHeight_, {}, true});
}

SdlRenderer::~SdlRenderer() {
    // Textures may outlive the renderer (the texture cache): take their SDL
    // side back now, they upload again to whichever renderer draws them next.
    for (const SdlTexture* t : uploaded_) {
        readBack(*t);
        releaseBackend(*t);
    }
    uploaded_.clear();
    SDL_DestroyRenderer(renderer_);
}

// uploaded_ holds plain pointers, so a texture has to leave it before it is destroyed; otherwise
// the destructor would reach into freed memory.
void SdlRenderer::forget(const SdlTexture& texture) {
    releaseBackend(texture);
    uploaded_.erase(&texture);
}

void SdlRenderer::releaseBackend(const SdlTexture& texture) {
    auto& b = texture.backend_;
    if (b.handle) SDL_DestroyTexture(b.handle);
    if (b.display) SDL_DestroyTexture(b.display);
    for (const SdlTexture::Baked& baked : b.baked) {
        if (baked.texture) SDL_DestroyTexture(baked.texture);
    }
    if (b.premultiplied) SDL_DestroyTexture(b.premultiplied);
    if (b.inverse) SDL_DestroyTexture(b.inverse);
    b = SdlTexture::Backend{};
}

SurfacePtr SdlRenderer::uploadedPixels(const SdlTexture& texture) {
    const auto& b = texture.backend_;
    if (texture.target_ || !b.handle) return nullptr;
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, texture.width_, texture.height_, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          texture.width_, texture.height_);
    bool read = pixels && copy;
    if (read) {
        SDL_Texture* current = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, copy);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetTextureBlendMode(b.handle, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(b.handle, 255, 255, 255);
        SDL_SetTextureAlphaMod(b.handle, 255);
        read = SDL_RenderCopy(renderer_, b.handle, nullptr, nullptr) == 0 &&
               SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0;
        SDL_SetRenderTarget(renderer_, current);
        applyClip();
        texture.backend_.blendMode = -1;
        texture.backend_.mod = SDL_Color{255, 255, 255, 255};
    }
    if (copy) SDL_DestroyTexture(copy);
    if (!read) {
        logWarning("render", "cannot read the pixels of '%s' back: %s", texture.name_.c_str(), SDL_GetError());
        return nullptr;
    }
    return pixels;
}

bool SdlRenderer::readBack(const SdlTexture& texture) {
    if (texture.target_ || texture.surface_ || !texture.backend_.handle) return true;
    texture.surface_ = uploadedPixels(texture);
    if (!texture.surface_) {
        logWarning("render", "'%s' will not be drawn again once its renderer is gone", texture.name_.c_str());
        return false;
    }
    return true;
}

SDL_Texture* SdlRenderer::handleFor(const SdlTexture& texture) {
    auto& b = texture.backend_;
    if (b.owner == this) {
        if (texture.target_) return refreshDisplayCopy(texture) ? b.display : nullptr;
        if (b.handle) return b.handle;
        // Let go after baking: the picture comes back from its file.
    } else {
        if (texture.target_) return nullptr; // a target of another (or a gone) renderer
        if (b.owner) {
            b.owner->readBack(texture);
            b.owner->forget(texture);
        }
    }
    if (!texture.surface_ && texture.reload_) texture.surface_ = texture.reload_();
    if (!texture.surface_) return nullptr; // read back or reloading failed (logged)
    SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer_, texture.surface_.get());
    if (!handle) {
        logWarning("render", "cannot upload '%s': %s", texture.name_.c_str(), SDL_GetError());
        return nullptr;
    }
    // The upload is the picture's one copy from now on.
    if (!texture.keepsPixels_) texture.surface_.reset();
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    b.owner = this;
    b.handle = handle;
    b.blendMode = -1;
    b.mod = SDL_Color{255, 255, 255, 255};
    uploaded_.insert(&texture);
    return handle;
}

// Brings the straight-alpha copy of a render target up to date. The pixels are read back from
// video memory, which is slow, so it happens only when the copy is missing or pushTarget() has
// marked it stale.
bool SdlRenderer::refreshDisplayCopy(const SdlTexture& texture) {
    auto& b = texture.backend_;
    if (!b.handle) return false;
    // The whole stack is searched, not just its top: a target further down is still being drawn
    // and cannot be a source yet.
    for (const Level& level : levels_) {
        if (level.target == &texture) return false; // drawing a target into itself
    }
    if (!b.displayStale && b.display) return true;
    if (!b.display) {
        b.display = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      texture.width_, texture.height_);
        if (!b.display) {
            logWarning("render", "cannot create the copy of a render texture: %s", SDL_GetError());
            return false;
        }
        SDL_SetTextureScaleMode(b.display, SDL_ScaleModeLinear);
        b.blendMode = -1;
        b.mod = SDL_Color{255, 255, 255, 255};
    }
    b.scratch.resize(static_cast<std::size_t>(texture.width_) * static_cast<std::size_t>(texture.height_));
    // Reading works on the current target, so the texture becomes that for a moment. The former
    // target and its clip are put back before the result is checked, so a failed read leaves
    // drawing where it was.
    SDL_Texture* current = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, b.handle);
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, b.scratch.data(),
                                          texture.width_ * 4);
    SDL_SetRenderTarget(renderer_, current);
    applyClip();
    if (read != 0) {
        logWarning("render", "cannot read a render texture back: %s", SDL_GetError());
        return false;
    }
    unpremultiply(b.scratch);
    // The row length is in bytes, four for a pixel: a texture 256 wide has rows of 1024.
    SDL_UpdateTexture(b.display, nullptr, b.scratch.data(), texture.width_ * 4);
    b.displayStale = false;
    return true;
}

// Custom modes are composed only for factors that no built-in mode covers, and only until SDL has
// refused one; from then on the nearest built-in mode serves.
int SdlRenderer::blendModeFor(BlendFunc blend) {
    if (blend == kBlendAlpha) return SDL_BLENDMODE_BLEND;
    if (isBuiltin(blend) || !customBlendWorks_) return builtinBlendMode(blend);
    // GL's glBlendFunc uses the same factors for alpha; source alpha keeps
    // its own weight there, as SDL's blend mode does.
    const SDL_BlendFactor alphaSrc = blend.src == BlendFactor::SrcAlpha ? SDL_BLENDFACTOR_ONE : sdlFactor(blend.src);
    // Why alpha takes One in place of SrcAlpha: half-transparent paint over an opaque pixel, with
    // OneMinusSrcAlpha as destination, gives 0.5 * 1 + 1 * 0.5 = 1. With SrcAlpha it would be 0.25
    // + 0.5 = 0.75, a hole in an opaque target.
    return SDL_ComposeCustomBlendMode(sdlFactor(blend.src), sdlFactor(blend.dst), SDL_BLENDOPERATION_ADD,
                                      alphaSrc, sdlFactor(blend.dst), SDL_BLENDOPERATION_ADD);
}

void SdlRenderer::drawTexture(const Texture& texture, const Rect& source, Size quadSize,
                              const Affine& m, Color3B tint, std::uint8_t opacity, BlendFunc blend) {
    const Level& level = levels_.back();
    if (!level.valid) return;
    if (!level.clips.empty() && (level.clips.back().w == 0 || level.clips.back().h == 0)) return;
    if (opacity == 0 && blend.src == BlendFactor::SrcAlpha) return;
    const auto* t = dynamic_cast<const SdlTexture*>(&texture);
    if (!t || t->width_ <= 0 || t->height_ <= 0) return;
    // Blending a picture without alpha at full opacity gives what a copy gives.
    if (t->opaque_ && opacity == 255 && blend == kBlendAlpha) blend = kBlendCopy;

    const float s = contentScale();
    const float h = static_cast<float>(level.pixelHeight);
    const float w = quadSize.width, qh = quadSize.height;

    // The software renderer fills triangles several times slower than it
    // copies rectangles: upright quads (mirrored or not) go as copies.
    const float eps = 1e-6f * (std::fabs(m.a) + std::fabs(m.b) + std::fabs(m.c) + std::fabs(m.d));
    const bool upright = std::fabs(m.b) <= eps && std::fabs(m.c) <= eps;
    const bool wholePixels = source.origin.x == std::floor(source.origin.x) &&
                             source.origin.y == std::floor(source.origin.y) &&
                             source.size.width == std::floor(source.size.width) &&
                             source.size.height == std::floor(source.size.height);
    if (software_ && upright && wholePixels) {
        const float x0 = m.tx * s, x1 = (m.a * w + m.tx) * s;
        const float y0 = h - m.ty * s, y1 = h - (m.d * qh + m.ty) * s;
        SDL_FRect dst{std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
        SDL_Rect src{static_cast<int>(source.origin.x), static_cast<int>(source.origin.y),
                     static_cast<int>(source.size.width), static_cast<int>(source.size.height)};
        const int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0 ? SDL_FLIP_VERTICAL : 0);
        // SDL scales a copy that leaves the target (or any flipped one) into
        // a temporary of its whole size first: a copy many times the target's
        // size is cut down to what it covers, so memory follows the target.
        const float targetW = static_cast<float>(level.target ? level.target->width_ : outputWidth_);
        if (dst.w * dst.h > kCutCopiesOver * targetW * h &&
            (!cutToTarget(dst.x, dst.w, src.x, src.w, targetW, (flip & SDL_FLIP_HORIZONTAL) != 0) ||
             !cutToTarget(dst.y, dst.h, src.y, src.h, h, (flip & SDL_FLIP_VERTICAL) != 0))) {
            return;
        }
        if (flip == 0 && drawBaked(*t, src, dst, SDL_Color{tint.r, tint.g, tint.b, opacity}, blend)) return;
        SDL_Texture* handle = handleFor(*t);
        if (!handle) return;
        const SDL_Color color = modFor(applyBlendMode(*t, handle, blend), tint, opacity);
        setMod(*t, handle, color);
        if (flip == 0) {
            SDL_RenderCopyF(renderer_, handle, &src, &dst);
        } else {
            SDL_RenderCopyExF(renderer_, handle, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }

    SDL_Texture* handle = handleFor(*t);
    if (!handle) return;
    const SDL_Color color = modFor(applyBlendMode(*t, handle, blend), tint, opacity);
    // Triangles take their colour from the vertices alone.
    setMod(*t, handle, SDL_Color{255, 255, 255, 255});
    auto corner = [&](float x, float y) {
        return SDL_FPoint{(m.a * x + m.c * y + m.tx) * s, h - (m.b * x + m.d * y + m.ty) * s};
    };
    const float tw = static_cast<float>(t->width_);
    const float th = static_cast<float>(t->height_);
    const float u0 = source.minX() / tw, u1 = source.maxX() / tw;
    const float vTop = source.minY() / th, vBottom = source.maxY() / th;
    // The texture's top row is the quad's top edge (y up in node space).
    const SDL_Vertex vertices[4] = {
        {corner(0, 0), color, {u0, vBottom}},
        {corner(w, 0), color, {u1, vBottom}},
        {corner(w, qh), color, {u1, vTop}},
        {corner(0, qh), color, {u0, vTop}},
    };
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // SDL's software renderer draws two triangles that make an upright
    // rectangle as a plain copy, and loses a quarter turn on the way: draw
    // such quads as four triangles around their centre, which it leaves alone.
    const bool quarterTurn = std::fabs(m.a) <= eps && std::fabs(m.d) <= eps;
    if (software_ && quarterTurn) {
        SDL_Vertex fan[5] = {vertices[0], vertices[1], vertices[2], vertices[3], vertices[0]};
        fan[4].position = {(vertices[0].position.x + vertices[2].position.x) * 0.5f,
                           (vertices[0].position.y + vertices[2].position.y) * 0.5f};
        fan[4].tex_coord = {(u0 + u1) * 0.5f, (vTop + vBottom) * 0.5f};
        static constexpr int kFan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
        SDL_RenderGeometry(renderer_, handle, fan, 5, kFan, 12);
        return;
    }
    SDL_RenderGeometry(renderer_, handle, vertices, 4, kIndices, 6);
}

// Sets the blend mode on the handle if it differs from the cached one, and returns whether the
// caller must multiply its colours by alpha.
bool SdlRenderer::applyBlendMode(const SdlTexture& texture, SDL_Texture* handle, BlendFunc blend) {
    auto& b = texture.backend_;
    int mode = blendModeFor(blend);
    if (mode != b.blendMode) {
        if (SDL_SetTextureBlendMode(handle, static_cast<SDL_BlendMode>(mode)) != 0) {
            // Custom modes are not everywhere (the software renderer has none).
            logWarning("render", "custom blending is not available here (%s); using the nearest mode", SDL_GetError());
            // Switches custom modes off for the whole renderer, so later draws go straight to a
            // built-in mode and the warning is not repeated.
            customBlendWorks_ = false;
            mode = builtinBlendMode(blend);
            SDL_SetTextureBlendMode(handle, static_cast<SDL_BlendMode>(mode));
        }
        b.blendMode = mode;
    }
    // Has to come after the attempt above: if the custom mode was refused, the built-in one in its
    // place expects straight colours, and scaled ones would come out too dark.
    return blend.src == BlendFactor::One && !isBuiltin(blend) && customBlendWorks_;
}

void SdlRenderer::drawTriangles(const Texture& texture, std::span<const TriangleVertex> vertices,
                                std::span<const int> indices, const Affine& m, BlendFunc blend) {
    const auto* t = dynamic_cast<const SdlTexture*>(&texture);
    if (!t || t->width_ <= 0 || t->height_ <= 0) return;
    SDL_Texture* handle = handleFor(*t);
    if (!handle) return;
    const bool premultiplied = applyBlendMode(*t, handle, blend);
    if (!prepareTriangles(*t, vertices, indices, m, premultiplied)) return;
    // Triangles take their colour from the vertices alone.
    setMod(*t, handle, SDL_Color{255, 255, 255, 255});
    renderPrepared(handle);
}

bool SdlRenderer::prepareTriangles(const SdlTexture& texture, std::span<const TriangleVertex> vertices,
                                   std::span<const int> indices, const Affine& m, bool premultiplied) {
    const Level& level = levels_.back();
    if (!level.valid || vertices.empty() || indices.size() < 3) return false;
    if (!level.clips.empty() && (level.clips.back().w == 0 || level.clips.back().h == 0)) return false;
    if (texture.width_ <= 0 || texture.height_ <= 0) return false;
    const int count = static_cast<int>(vertices.size());
    for (const int i : indices) {
        if (i < 0 || i >= count) {
            logWarning("render", "drawTriangles: index %d out of range (%d vertices); nothing drawn", i, count);
            return false;
        }
    }
    const float s = contentScale();
    const float h = static_cast<float>(level.pixelHeight);
    triangleVertices_.resize(vertices.size());
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        const TriangleVertex& v = vertices[k];
        SDL_Vertex& out = triangleVertices_[k];
        out.position = {(m.a * v.position.x + m.c * v.position.y + m.tx) * s,
                        h - (m.b * v.position.x + m.d * v.position.y + m.ty) * s};
        out.tex_coord = {v.uv.x, v.uv.y};
        out.color = SDL_Color{v.r, v.g, v.b, v.a};
        if (premultiplied) {
            out.color.r = static_cast<Uint8>(v.r * v.a / 255);
            out.color.g = static_cast<Uint8>(v.g * v.a / 255);
            out.color.b = static_cast<Uint8>(v.b * v.a / 255);
        }
    }
    triangleIndices_.assign(indices.begin(), indices.end());
    if (software_) splitLossyRectangles();
    return true;
}

void SdlRenderer::renderPrepared(SDL_Texture* handle) {
    SDL_RenderGeometry(renderer_, handle, triangleVertices_.data(), static_cast<int>(triangleVertices_.size()),
                       triangleIndices_.data(), static_cast<int>(triangleIndices_.size()));
}

void SdlRenderer::splitLossyRectangles() {
    // Goes through the triangles two by two as the software renderer does:
    // a pair it would copy badly becomes four triangles around its centre,
    // which it leaves alone.
    std::size_t t = 0;
    // t counts triangles, not indices. A last triangle without a partner stays as it is.
    while (t + 1 < triangleIndices_.size() / 3) {
        // Fetched anew in each round, since the insertion below can move the index buffer.
        const int* pair = triangleIndices_.data() + t * 3;
        int unique[4];
        int n = 0;
        // Collects the distinct indices of the pair: 0 1 2 0 2 3 gives four, a possible rectangle.
        // A fifth one is counted but not stored, and ends the loop.
        for (int k = 0; k < 6 && n <= 4; ++k) {
            if (std::find(unique, unique + std::min(n, 4), pair[k]) != unique + std::min(n, 4)) continue;
            if (n < 4) unique[n] = pair[k];
            ++n;
        }
        // Only the first triangle is passed over; the second may still form a rectangle with the
        // third.
        if (n != 4) {
            ++t;
            continue;
        }
        const SDL_Vertex* corner[4];
        for (int k = 0; k < 4; ++k) corner[k] = &triangleVertices_[static_cast<std::size_t>(unique[k])];
        const PairShape shape = shapeOf(corner);
        if (shape == PairShape::Triangles) {
            ++t;
            continue;
        }
        if (shape == PairShape::FaithfulCopy) {
            // The copy uses up both triangles, so the next pair starts after them.
            t += 2;
            continue;
        }
        // The centre is the mean of the corners; the corners in turn around
        // it keep the rectangle's outline.
        SDL_Vertex centre = *corner[0];
        centre.position = {0, 0};
        centre.tex_coord = {0, 0};
        for (const SDL_Vertex* c : corner) {
            centre.position.x += c->position.x * 0.25f;
            centre.position.y += c->position.y * 0.25f;
            centre.tex_coord.x += c->tex_coord.x * 0.25f;
            centre.tex_coord.y += c->tex_coord.y * 0.25f;
        }
        // Orders the corners by angle around the centre, because the mesh may name them in any
        // order. Taken as found, they could join opposite corners and leave part of the rectangle
        // uncovered.
        std::sort(unique, unique + 4, [&](int a, int b) {
            const SDL_FPoint pa = triangleVertices_[static_cast<std::size_t>(a)].position;
            const SDL_FPoint pb = triangleVertices_[static_cast<std::size_t>(b)].position;
            return std::atan2(pa.y - centre.position.y, pa.x - centre.position.x) <
                   std::atan2(pb.y - centre.position.y, pb.x - centre.position.x);
        });
        const int c = static_cast<int>(triangleVertices_.size());
        // This may move the vertex buffer and leave the corner pointers dangling; from here on
        // only indices are used.
        triangleVertices_.push_back(centre);
        const int fan[12] = {c, unique[0], unique[1], c, unique[1], unique[2],
                             c, unique[2], unique[3], c, unique[3], unique[0]};
        const std::size_t at = t * 3;
        // The first two new triangles overwrite the pair and the other two are inserted behind
        // them, so the rest keeps its drawing order. With 4 triangles and t = 0 the list grows to
        // 6, and the next pair starts at 4.
        std::copy(fan, fan + 6, triangleIndices_.begin() + static_cast<std::ptrdiff_t>(at));
        triangleIndices_.insert(triangleIndices_.begin() + static_cast<std::ptrdiff_t>(at + 6), fan + 6, fan + 12);
        t += 4;
    }
}

bool SdlRenderer::drawBaked(const SdlTexture& texture, const SDL_Rect& source, const SDL_FRect& dst, SDL_Color mod,
                            BlendFunc blend) {
    // The software renderer cuts a copy's size to whole pixels: so does the bake.
    const int width = static_cast<int>(dst.w), height = static_cast<int>(dst.h);
    const bool scaled = width != source.w || height != source.h;
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255;
    // Render targets change under their copies; their draws stay as they are,
    // as do those in blend modes that want premultiplied colour.
    if ((!scaled && !tinted) || width <= 0 || height <= 0 || levels_.size() != 1 || texture.target_) return false;
    if (!isBuiltin(blend) && customBlendWorks_) return false;
    // SDL scales a picture the clip cuts from the part it keeps, which samples
    // a little differently from cutting the whole scaled picture: keep that.
    if (const auto& clips = levels_.back().clips; !clips.empty()) {
        const SDL_Rect& clip = clips.back();
        const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
        if (x < clip.x || y < clip.y || x + width > clip.x + clip.w || y + height > clip.y + clip.h) return false;
    }

    // Every such draw goes through a baked picture, the first one too, so a
    // frame looks the same whatever was drawn before it. Baked pictures are
    // the renderer's own: a texture another renderer drew comes over first.
    if (texture.backend_.owner != this && !handleFor(texture)) return false;
    auto& slots = texture.backend_.baked;
    auto same = [&](const SdlTexture::Baked& b) {
        return b.texture && b.width == width && b.height == height && SDL_RectEquals(&b.source, &source) &&
               b.mod.r == mod.r && b.mod.g == mod.g && b.mod.b == mod.b && b.mod.a == mod.a;
    };
    SdlTexture::Baked* entry = std::find_if(std::begin(slots), std::end(slots), same);
    if (entry != std::end(slots)) {
        entry->reused = entry->reused || entry->frame != frame_;
    } else {
        // Room: a picture no later frame drew again (a fade's), an empty
        // slot, or the one used longest ago.
        entry = std::find_if(std::begin(slots), std::end(slots),
                             [this](const SdlTexture::Baked& b) { return b.texture && !b.reused && b.frame != frame_; });
        if (entry == std::end(slots)) {
            entry = std::find_if(std::begin(slots), std::end(slots), [](const SdlTexture::Baked& b) { return !b.texture; });
        }
        if (entry == std::end(slots)) {
            entry = std::min_element(std::begin(slots), std::end(slots),
                                     [](const SdlTexture::Baked& a, const SdlTexture::Baked& b) { return a.frame < b.frame; });
        }
        if (entry->texture && (entry->width != width || entry->height != height)) {
            SDL_DestroyTexture(entry->texture);
            entry->texture = nullptr;
        }
        SDL_Texture* handle = handleFor(texture);
        if (!handle) return false;
        entry->source = source;
        entry->width = width;
        entry->height = height;
        entry->mod = mod;
        entry->reused = false;
        if (!bake(texture, handle, *entry)) return false;
        // Only a picture drawn as it is: one that fades or changes its tint
        // bakes anew each frame and would decode again each time.
        if (!tinted) letGoOfFullWindowUpload(texture, dst);
    }
    entry->frame = frame_;
    SDL_SetTextureBlendMode(entry->texture, static_cast<SDL_BlendMode>(blendModeFor(blend)));
    const SDL_FRect at{dst.x, dst.y, static_cast<float>(width), static_cast<float>(height)};
    SDL_RenderCopyF(renderer_, entry->texture, nullptr, &at);
    return true;
}

bool SdlRenderer::bake(const SdlTexture& texture, SDL_Texture* handle, SdlTexture::Baked& into) {
    if (!into.texture) {
        into.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, into.width,
                                         into.height);
        if (!into.texture) return false; // drawn as it is instead
    }
    // The same scaling and tint the draw would do, into the picture: colour
    // and alpha end up in its pixels, and a plain copy shows them.
    SDL_Texture* current = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, into.texture);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
    setMod(texture, handle, into.mod);
    SDL_RenderCopy(renderer_, handle, &into.source, nullptr);
    SDL_SetRenderTarget(renderer_, current);
    applyClip();
    texture.backend_.blendMode = -1; // changed here: the next direct draw sets it again
    ++bakedCopiesMade_;
    return true;
}

void SdlRenderer::letGoOfFullWindowUpload(const SdlTexture& texture, const SDL_FRect& dst) {
    auto& b = texture.backend_;
    if (!texture.reload_ || !texture.opaque_ || !b.handle) return;
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    const bool coversWindow = x <= 0 && y <= 0 && x + static_cast<int>(dst.w) >= outputWidth_ &&
                              y + static_cast<int>(dst.h) >= outputHeight_;
    if (!coversWindow) return;
    // A background is drawn at the window's size only: its baked copy is all
    // that is drawn, the larger upload would only take memory.
    SDL_DestroyTexture(b.handle);
    b.handle = nullptr;
    b.blendMode = -1;
    b.mod = SDL_Color{255, 255, 255, 255};
}

// Skips SDL calls for values the texture already has. The cached value stays true only while mod
// changes go through here.
void SdlRenderer::setMod(const SdlTexture& texture, SDL_Texture* handle, SDL_Color mod) {
    SDL_Color& current = texture.backend_.mod;
    if (current.r != mod.r || current.g != mod.g || current.b != mod.b) {
        SDL_SetTextureColorMod(handle, mod.r, mod.g, mod.b);
    }
    if (current.a != mod.a) SDL_SetTextureAlphaMod(handle, mod.a);
    current = mod;
}

Ref<SdlTexture> SdlRenderer::createPicture(int pixelWidth, int pixelHeight, std::string sourceName, bool opaque,
                                           const std::function<bool(std::uint8_t* pixels, int pitch)>& fill) {
    if (!software_ || pixelWidth <= 0 || pixelHeight <= 0) return nullptr;
    SDL_Texture* handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                            pixelWidth, pixelHeight);
    if (!handle) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool filled = SDL_LockTexture(handle, nullptr, &pixels, &pitch) == 0;
    if (filled) {
        filled = fill(static_cast<std::uint8_t*>(pixels), pitch);
        SDL_UnlockTexture(handle);
    }
    if (!filled) {
        SDL_DestroyTexture(handle);
        return nullptr;
    }
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    Ref<SdlTexture> texture(new SdlTexture(pixelWidth, pixelHeight, false));
    texture->name_ = std::move(sourceName);
    texture->opaque_ = opaque;
    texture->backend_.owner = this;
    texture->backend_.handle = handle;
    uploaded_.insert(texture.get());
    return texture;
}

void SdlRenderer::drawPartTriangles(const Texture& texture, std::span<const TriangleVertex> vertices,
                                    std::span<const Color3B> darkColors, std::span<const int> indices, const Affine& m,
                                    PartBlend blend) {
    const auto* t = dynamic_cast<const SdlTexture*>(&texture);
    if (!t || t->width_ <= 0 || t->height_ <= 0) return;
    if (blend == PartBlend::Multiply || blend == PartBlend::Screen) {
        // Both take premultiplied colour: texels from the premultiplied copy, vertices here.
        SDL_Texture* handle = variantFor(*t, false);
        int mode = SDL_BLENDMODE_MUL;
        if (blend == PartBlend::Screen) {
            mode = customBlendWorks_ ? SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                                                  SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                                  SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD)
                                     : SDL_BLENDMODE_INVALID;
        }
        if (handle && mode != SDL_BLENDMODE_INVALID &&
            SDL_SetTextureBlendMode(handle, static_cast<SDL_BlendMode>(mode)) == 0) {
            if (prepareTriangles(*t, vertices, indices, m, true)) renderPrepared(handle);
            return;
        }
        if (!partBlendLogged_) {
            logWarning("render", "%s blending is not available here (%s); drawn additive instead",
                       blend == PartBlend::Screen ? "screen" : "multiply", handle ? SDL_GetError() : "no copy of the picture");
            partBlendLogged_ = true;
        }
        drawTriangles(texture, vertices, indices, m, kBlendAdditive);
        return;
    }
    drawTriangles(texture, vertices, indices, m, blend == PartBlend::Additive ? kBlendAdditive : kBlendAlpha);
    if (darkColors.size() != vertices.size()) return;
    // The dark colour where texels are dark: the inverted picture, tinted
    // dark, added at the part's alpha.
    SDL_Texture* inverse = variantFor(*t, true);
    if (!inverse || SDL_SetTextureBlendMode(inverse, SDL_BLENDMODE_ADD) != 0) return;
    darkVertices_.assign(vertices.begin(), vertices.end());
    for (std::size_t k = 0; k < darkVertices_.size(); ++k) {
        darkVertices_[k].r = darkColors[k].r;
        darkVertices_[k].g = darkColors[k].g;
        darkVertices_[k].b = darkColors[k].b;
    }
    if (prepareTriangles(*t, darkVertices_, indices, m, false)) renderPrepared(inverse);
}

SDL_Texture* SdlRenderer::variantFor(const SdlTexture& texture, bool inverse) {
    if (!handleFor(texture)) return nullptr; // makes this renderer the texture's owner
    auto& b = texture.backend_;
    SDL_Texture*& slot = inverse ? b.inverse : b.premultiplied;
    if (slot) return slot;
    // The decoded pixels, or (once uploaded, they are freed) the upload's.
    SurfacePtr readBackPixels;
    const SDL_Surface* source = texture.surface_.get();
    if (!source && !texture.target_) {
        readBackPixels = uploadedPixels(texture);
        source = readBackPixels.get();
    }
    if (!source || texture.target_) return nullptr;
    SurfacePtr copy(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(source), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!copy || SDL_LockSurface(copy.get()) != 0) return nullptr;
    for (int y = 0; y < copy->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < copy->w; ++x) {
            const std::uint32_t p = row[x], a = p >> 24;
            auto channel = [&](int shift) {
                const std::uint32_t c = (p >> shift) & 0xff;
                return inverse ? 255 - c : (c * a + 127) / 255;
            };
            row[x] = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
        }
    }
    SDL_UnlockSurface(copy.get());
    slot = SDL_CreateTextureFromSurface(renderer_, copy.get());
    if (!slot) {
        logWarning("render", "cannot upload a copy of '%s': %s", texture.name_.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(slot, SDL_ScaleModeLinear);
    return slot;
}

// Returns null for an empty size or when SDL fails. The texture belongs to this renderer, and
// pushTarget() accepts it on no other.
Ref<Texture> SdlRenderer::createTarget(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        logWarning("render", "a render target of %dx%d pixels is empty", pixelWidth, pixelHeight);
        return nullptr;
    }
    SDL_Texture* handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            pixelWidth, pixelHeight);
    if (!handle) {
        logWarning("render", "cannot create a %dx%d render target: %s", pixelWidth, pixelHeight, SDL_GetError());
        return nullptr;
    }
    // Start transparent: SDL leaves new targets undefined.
    SDL_Texture* current = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, handle);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Creating a target may happen in the middle of drawing, so the former target and clip come
    // back.
    SDL_SetRenderTarget(renderer_, current);
    applyClip();

    Ref<SdlTexture> texture(new SdlTexture(pixelWidth, pixelHeight, true));
    texture->backend_.owner = this;
    texture->backend_.handle = handle;
    uploaded_.insert(texture.get());
    return texture;
}

void SdlRenderer::pushTarget(Texture& target) {
    auto* t = dynamic_cast<SdlTexture*>(&target);
    if (!t || !t->target_ || t->backend_.owner != this || !t->backend_.handle) {
        logWarning("render", "pushTarget with a texture that is no render target of this renderer");
        // A refused target still gets an entry, so the caller's popTarget() removes this one and
        // not its parent. Draw calls see valid = false and do nothing; otherwise they would land
        // on the target below.
        levels_.push_back(Level{nullptr, 0, {}, false});
        return;
    }
    levels_.push_back(Level{t, t->height_, {}, true});
    // Marked on entry, which covers whatever is drawn until the pop: while the target is on the
    // stack, refreshDisplayCopy() refuses to use it as a source.
    t->backend_.displayStale = true;
    SDL_SetRenderTarget(renderer_, t->backend_.handle);
    applyClip();
}

void SdlRenderer::popTarget() {
    if (levels_.size() <= 1) {
        logWarning("render", "popTarget without pushTarget");
        return;
    }
    levels_.pop_back();
    const Level& level = levels_.back();
    // Null selects the renderer's own output again. A refused entry also has a null target, but
    // its draws are skipped.
    SDL_SetRenderTarget(renderer_, level.target ? level.target->backend_.handle : nullptr);
    applyClip();
}

void SdlRenderer::pushClip(const Rect& r) {
    Level& level = levels_.back();
    const float s = contentScale();
    // Edges are rounded outwards, so a partly covered pixel stays visible: x from 10.5 to 20.2 at
    // scale 1 becomes 10 to 21. Vertically the rectangle turns over: y from 100 to 150 on a target
    // 800 high gives rows 650 to 700.
    const int x0 = static_cast<int>(std::floor(r.minX() * s));
    const int x1 = static_cast<int>(std::ceil(r.maxX() * s));
    const int top = level.pixelHeight - static_cast<int>(std::ceil(r.maxY() * s));
    const int bottom = level.pixelHeight - static_cast<int>(std::floor(r.minY() * s));
    SDL_Rect clip{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    // Storing the intersection keeps an inner clip from widening an outer one, and lets popClip()
    // restore the outer one just by dropping the last entry.
    if (!level.clips.empty()) clip = intersect(level.clips.back(), clip);
    level.clips.push_back(clip);
    applyClip();
}

void SdlRenderer::popClip() {
    Level& level = levels_.back();
    if (level.clips.empty()) {
        logWarning("render", "popClip without pushClip");
        return;
    }
    level.clips.pop_back();
    applyClip();
}

// Hands SDL the clip of the top level. It follows each change of target or clip here, because SDL
// does not carry a clip over from one target to another; null turns clipping off.
void SdlRenderer::applyClip() {
    const Level& level = levels_.back();
    if (level.clips.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_RenderSetClipRect(renderer_, &level.clips.back());
    }
}

// Fills the whole current target with an opaque colour; SDL ignores the clip here.
void SdlRenderer::clear(Color3B color) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
    SDL_RenderClear(renderer_);
}

std::size_t SdlRenderer::heldPictureBytes() const {
    auto bytes = [](int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; };
    std::size_t total = 0;
    for (const SdlTexture* t : uploaded_) {
        const auto& b = t->backend_;
        if (b.handle) total += bytes(t->width_, t->height_);
        if (b.display) total += bytes(t->width_, t->height_);
        for (const SdlTexture::Baked& baked : b.baked) {
            if (baked.texture) total += bytes(baked.width, baked.height);
        }
    }
    return total;
}

void SdlRenderer::present() {
    SDL_RenderPresent(renderer_);
    ++frame_;
}

// Copies the whole output into a new surface that the caller owns, or returns null after logging.
// SDL reads from the current target, so it is refused while a pushed target is on the stack.
SurfacePtr SdlRenderer::readPixels() {
    if (levels_.size() != 1) {
        logWarning("render", "cannot read the window while drawing into a render texture");
        return nullptr;
    }
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, outputWidth_, outputHeight_, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) {
        logWarning("render", "cannot create a surface for the pixels: %s", SDL_GetError());
        return nullptr;
    }
    // The surface's own pitch is passed, as its rows may be longer than the pixels need.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0) {
        logWarning("render", "cannot read the pixels: %s", SDL_GetError());
        return nullptr;
    }
    return out;
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    if (levels_.size() != 1) {
        logWarning("render", "cannot read the window while drawing into a render texture");
        return false;
    }
    // A screenshot shows the screen: opaque, whatever alpha the drawing left,
    // read straight into the file's pixel format.
    SurfacePtr opaque(SDL_CreateRGBSurfaceWithFormat(0, outputWidth_, outputHeight_, 24, SDL_PIXELFORMAT_RGB24));
    if (opaque && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, opaque->pixels, opaque->pitch) != 0) {
        opaque.reset();
    }
    const ImageApi* image = ImageApi::get();
    if (!opaque || !image || image->savePng(opaque.get(), path.c_str()) != 0) {
        logWarning("render", "cannot write the screenshot '%s': %s", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
