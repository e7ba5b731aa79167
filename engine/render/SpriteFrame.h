#pragma once
// A picture to show on a sprite: a texture and the pixel rectangle of it
// (top-left origin), such as one frame of a strip picture.
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"

#include <string>

namespace engine {

class SpriteFrame : public RefCounted {
public:
    // The whole picture, or a rectangle of it; null when the file cannot be loaded.
    static Ref<SpriteFrame> create(const std::string& path);
    static Ref<SpriteFrame> create(const std::string& path, const Rect& pixelRect);
    // Null without a texture.
    static Ref<SpriteFrame> createWithTexture(Ref<Texture> texture, const Rect& pixelRect);

    const Ref<Texture>& getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }

private:
    SpriteFrame(Ref<Texture> texture, const Rect& rect) : texture_(std::move(texture)), rect_(rect) {}
    Ref<Texture> texture_;
    Rect rect_;
};

} // namespace engine
