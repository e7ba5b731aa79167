#pragma once
// Pictures by file: each PNG or JPEG is decoded once and shared by every
// sprite that shows it. Files are found through FileUtils' search paths and
// cached by their full path; the texture keeps the name the game asked for.
//
// A file is sized from its header before it is decoded: one that is no PNG
// or JPEG, or that claims more than kMaxPictureSide pixels on a side or
// kMaxPicturePixels in all, is refused with a log line and behaves as a
// missing one. The cached pictures keep to a budget of decoded bytes (what
// their textures hold: decoded pixels and uploaded copies); a load that would
// pass it first releases the pictures nothing but the cache holds.
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstddef>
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

    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{96} << 20;
    void setBudget(std::size_t bytes) { budget_ = bytes; }
    std::size_t budget() const { return budget_; }
    // What the cached pictures hold now, and the most they held now or at a
    // load or a release before.
    std::size_t heldBytes() const;
    std::size_t peakHeldBytes() const { return std::max(peak_, heldBytes()); }

private:
    Ref<Texture> load(const std::string& name, bool premultiplied);
    // Makes room for a picture of `bytes` decoded bytes within the budget.
    void makeRoom(std::size_t bytes);
    void notePeak(std::size_t held) { peak_ = std::max(peak_, held); }

    std::unordered_map<std::string, Ref<Texture>> byPath_;
    std::unordered_set<std::string> failed_;
    Ref<Texture> standIn_;
    std::size_t budget_ = kDefaultBudgetBytes;
    std::size_t peak_ = 0;
    bool overBudgetLogged_ = false;
};

} // namespace engine
