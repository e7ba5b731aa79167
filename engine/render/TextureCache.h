#pragma once
// Pictures by file: each PNG or JPEG is decoded once and shared by every
// sprite that shows it. Files are found through FileUtils' search paths and
// cached by their full path; the texture keeps the name the game asked for.
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class TextureCache {
public:
    static TextureCache& get();
    // The cache if one was made, else null: for callers that must not make one.
    static TextureCache* existing();
    // Drops every cached texture (sprites that still hold one keep it).
    static void releaseInstance();

    // The picture's texture, decoded on first use; null when the file is
    // missing or cannot be decoded (logged once).
    Ref<Texture> addImage(const std::string& name);
    // The same for a picture stored with premultiplied alpha: its colours are
    // divided by alpha once on load, so it draws with straight-alpha blending
    // (the software renderer has no premultiplied blend). Cached apart from
    // the file read as it is.
    Ref<Texture> addPremultipliedImage(const std::string& name);
    // A plain picture made here, not read from a file: a light square with a
    // darker rim, STAND_IN_SIZE pixels wide. Controls show it in place of a
    // picture that cannot be loaded, so a damaged file never takes a way off
    // a screen with it. Its source name is STAND_IN_NAME.
    Ref<Texture> standIn();
    static constexpr int STAND_IN_SIZE = 64;
    static constexpr const char* STAND_IN_NAME = "(stand-in)";
    // Forgets the textures that no sprite holds any more.
    void removeUnusedTextures();
    std::size_t size() const { return byPath_.size(); }

private:
    Ref<Texture> load(const std::string& name, bool premultiplied);

    std::unordered_map<std::string, Ref<Texture>> byPath_;
    std::unordered_set<std::string> failed_;
    Ref<Texture> standIn_;
};

} // namespace engine
