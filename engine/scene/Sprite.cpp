/*
 * Builds sprites from a file, a texture or a sprite frame and paints a pixel rectangle of the
 * texture. Whichever way a picture is set, it ends in setTextureRect(), which keeps the rectangle,
 * the picture size and the content size in step. draw() takes the stored picture size, not the
 * content size, with the node's colour and opacity.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
Rect wholeOf(const Texture& t) {
    return {0, 0, static_cast<float>(t.pixelWidth()), static_cast<float>(t.pixelHeight())};
}
} // namespace

Ref<Sprite> Sprite::create() { return createWithInit<Sprite>(); }

Ref<Sprite> Sprite::create(const std::string& path) { return createWithInit<Sprite>(path); }

Ref<Sprite> Sprite::createOrStandIn(const std::string& path) {
    if (Ref<Sprite> sprite = create(path)) return sprite;
    logWarning("render", "'%s' cannot be shown; a stand-in takes its place", path.c_str());
    return createWithTexture(TextureCache::get().standIn());
}

Ref<Sprite> Sprite::create(const std::string& path, const Rect& pixelRect) {
    return createWithInit<Sprite>(path, pixelRect);
}

Ref<Sprite> Sprite::createWithTexture(Ref<Texture> texture) {
    if (!texture) return nullptr;
    // Measured before the move: inside the call's argument list the texture handle might be
    // emptied before wholeOf() reads it.
    const Rect whole = wholeOf(*texture);
    return createWithTexture(std::move(texture), whole);
}

Ref<Sprite> Sprite::createWithTexture(Ref<Texture> texture, const Rect& pixelRect) {
    Ref<Sprite> sprite(new Sprite());
    if (!sprite->initWithTexture(std::move(texture), pixelRect)) return nullptr;
    return sprite;
}

Ref<Sprite> Sprite::createWithSpriteFrame(Ref<SpriteFrame> frame) {
    if (!frame) return nullptr;
    return createWithTexture(frame->getTexture(), frame->getRect());
}

Sprite::Sprite() { setAnchorPointRaw({0.5f, 0.5f}); }

bool Sprite::init(const std::string& path) {
    Ref<Texture> texture = TextureCache::get().addImage(path);
    if (!texture) return false;
    const Rect whole = wholeOf(*texture);
    return initWithTexture(std::move(texture), whole);
}

bool Sprite::init(const std::string& path, const Rect& pixelRect) {
    // A failed load arrives as a null texture, which initWithTexture() turns down.
    return initWithTexture(TextureCache::get().addImage(path), pixelRect);
}

bool Sprite::initWithTexture(Ref<Texture> texture, const Rect& pixelRect) {
    if (!texture) return false;
    texture_ = std::move(texture);
    setTextureRect(pixelRect);
    return true;
}

bool Sprite::setTexture(const std::string& path) {
    Ref<Texture> texture = TextureCache::get().addImage(path);
    // Leaving before texture_ is touched is what keeps the old picture.
    if (!texture) return false;
    setTexture(std::move(texture));
    return true;
}

void Sprite::setTexture(Ref<Texture> texture) {
    texture_ = std::move(texture);
    // Null is accepted here: the rectangle falls back to a default one and draw() skips the
    // sprite.
    setTextureRect(texture_ ? wholeOf(*texture_) : Rect{});
}

void Sprite::setTextureRect(const Rect& pixelRect) {
    rect_ = pixelRect;
    // Kept apart from the content size so that a later setContentSize() cannot stretch the
    // picture. A 64 by 32 pixel rectangle gives 64 by 32 points.
    picture_ = pixelRect.size; // a pixel is a point at content scale one
    setContentSize(picture_);
}

void Sprite::setSpriteFrame(Ref<SpriteFrame> frame) {
    if (!frame) return;
    // Texture and rectangle change together, since the rectangle counts pixels of the frame's own
    // texture.
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect());
}

std::string Sprite::getImagePath() const { return texture_ ? texture_->sourceName() : std::string(); }

void Sprite::draw(Renderer& renderer, const Affine& nodeToTarget) {
    if (!texture_) return;
    renderer.drawTexture(*texture_, rect_, picture_, nodeToTarget, getColor(), getOpacity(), blend_);
}

void Sprite::describe(nlohmann::json& out) const {
    Node::describe(out);
    out["image"] = getImagePath();
}

} // namespace engine
