/*
 * Pairs a texture, loaded through the shared cache or given by the caller, with a pixel rectangle;
 * both path versions end in createWithTexture.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace engine {

Ref<SpriteFrame> SpriteFrame::create(const std::string& path) {
    Ref<Texture> texture = TextureCache::get().addImage(path);
    if (!texture) return nullptr;
    // Measured before the move below gives the texture away.
    const Rect whole(0, 0, static_cast<float>(texture->pixelWidth()), static_cast<float>(texture->pixelHeight()));
    return createWithTexture(std::move(texture), whole);
}

Ref<SpriteFrame> SpriteFrame::create(const std::string& path, const Rect& pixelRect) {
    // A failed load passes null on, and createWithTexture turns that into a null frame.
    return createWithTexture(TextureCache::get().addImage(path), pixelRect);
}

Ref<SpriteFrame> SpriteFrame::createWithTexture(Ref<Texture> texture, const Rect& pixelRect) {
    if (!texture) return nullptr;
    return Ref<SpriteFrame>(new SpriteFrame(std::move(texture), pixelRect));
}

} // namespace engine
