#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/render/SdlTexture.h"
#include "engine/services/FileUtils.h"

#include <SDL_image.h>

namespace engine {

namespace {
std::unique_ptr<TextureCache>& instance() {
    static std::unique_ptr<TextureCache> cache;
    return cache;
}
} // namespace

TextureCache& TextureCache::get() {
    auto& cache = instance();
    if (!cache) cache = std::make_unique<TextureCache>();
    return *cache;
}

TextureCache* TextureCache::existing() { return instance().get(); }

void TextureCache::releaseInstance() { instance().reset(); }

Ref<Texture> TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    FileUtils& files = FileUtils::get();
    const std::string path = files.fullPathFor(name);
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    if (failed_.count(path)) return nullptr;

    // Read through FileUtils, so names that would leave the content root are
    // refused there rather than opened; it logs a missing file once.
    const auto bytes = files.readBytes(name);
    if (!bytes) {
        failed_.insert(path);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SurfacePtr surface(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!surface) {
        logWarning("render", "cannot decode the picture '%s': %s", name.c_str(), IMG_GetError());
        failed_.insert(path);
        return nullptr;
    }
    Ref<Texture> texture = SdlTexture::fromSurface(std::move(surface), name);
    if (!texture) {
        failed_.insert(path);
        return nullptr;
    }
    byPath_.emplace(path, texture);
    return texture;
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(byPath_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

} // namespace engine
