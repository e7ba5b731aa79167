#pragma once
// A texture atlas: the pages (pictures) and the named regions packed on
// them. Pages are loaded through the texture cache relative to the atlas's
// own folder and never from outside it; a page that cannot be loaded keeps
// its regions, which then have no picture. Pages stored with premultiplied
// alpha are divided back to straight alpha as they load.
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/model/NameIndex.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SkeletonLoadLog;

struct AtlasPage {
    std::string name;               // as the atlas names it
    int width = 0, height = 0;      // declared size in pixels; 0 until known
    bool premultiplied = false;
    Ref<Texture> texture;           // null when missing or refused
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0, y = 0;               // pixels from the page's top-left corner
    int width = 0, height = 0;      // packed size, as the region looks unrotated
    int offsetX = 0, offsetY = 0;   // of the packed pixels in the original, from the left and the bottom
    int originalWidth = 0, originalHeight = 0;
    bool rotated = false;           // turned a quarter counter-clockwise on the page
    int index = -1;
    float u = 0, v = 0, u2 = 0, v2 = 0; // the packed rectangle on the page, 0..1
};

// A region and the page it lies on; both null when there is no picture.
struct AtlasPicture {
    const AtlasRegion* region = nullptr;
    const AtlasPage* page = nullptr;
};

class Atlas : public RefCounted {
public:
    // Null when the name is unknown; the first region of that name otherwise.
    const AtlasRegion* findRegion(std::string_view name) const;
    const AtlasPage& pageOf(const AtlasRegion& region) const { return pages[static_cast<std::size_t>(region.page)]; }

    // Loads every page's picture, folder being the atlas's own folder as the
    // game names it ("" for the root).
    void loadPages(const std::string& folder, SkeletonLoadLog& log);
    // Gives pages without a declared size their picture's size, drops the
    // regions that do not lie on their page and works out the texture
    // coordinates. Call once, after loadPages if there is one; regions are
    // found by name from then on.
    void finish(SkeletonLoadLog& log);

    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;

private:
    NameIndex regionNames_;
};

} // namespace engine
