/*
 * Draws nodes into an off-screen texture and shows that texture as a node. begin() pushes the
 * texture as the renderer's target, so drawing lands there until end() pops it; draw() later
 * paints the whole texture at the size in points. ensureTarget() makes the texture, during init()
 * if the screen already has a renderer, otherwise at a later begin().
 */
#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

Ref<RenderTexture> RenderTexture::create(int width, int height) {
    return createWithInit<RenderTexture>(width, height);
}

RenderTexture::RenderTexture() { setAnchorPointRaw({0.5f, 0.5f}); }

RenderTexture::~RenderTexture() { end(); }

bool RenderTexture::init(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    setContentSize(Size(static_cast<float>(width_), static_cast<float>(height_)));
    if (Renderer* renderer = Screen::get().getRenderer()) ensureTarget(*renderer);
    return true;
}

// The texture is measured in device pixels: 100 points at content scale 1.5 make 150 pixels, which
// draw() maps back onto 100 points.
bool RenderTexture::ensureTarget(Renderer& renderer) {
    if (target_) return true;
    if (width_ == 0 || height_ == 0) return false;
    const float scale = renderer.contentScale();
    target_ = renderer.createTarget(static_cast<int>(std::lround(static_cast<float>(width_) * scale)),
                                    static_cast<int>(std::lround(static_cast<float>(height_) * scale)));
    return static_cast<bool>(target_);
}

void RenderTexture::begin() {
    if (drawingInto_) {
        logWarning("render", "RenderTexture::begin while already drawing into it");
        return;
    }
    Renderer* renderer = Screen::get().getRenderer();
    // Leaving before the push keeps drawingInto_ null, so the matching end() pops nothing.
    if (!renderer || !ensureTarget(*renderer)) return;
    renderer->pushTarget(*target_);
    drawingInto_ = renderer;
}

void RenderTexture::end() {
    if (!drawingInto_) return;
    drawingInto_->popTarget();
    drawingInto_ = nullptr;
}

void RenderTexture::draw(Renderer& renderer, const Affine& nodeToTarget) {
    if (!target_) return;
    const Size size(static_cast<float>(width_), static_cast<float>(height_));
    const Rect all(0, 0, static_cast<float>(target_->pixelWidth()), static_cast<float>(target_->pixelHeight()));
    renderer.drawTexture(*target_, all, size, nodeToTarget, getColor(), getOpacity(), kBlendAlpha);
}

} // namespace engine
