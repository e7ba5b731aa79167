/*
 * Gives an atlas's pages their textures and its regions their texture coordinates, then lets
 * regions be found by name. loadPages has to run before finish, which takes a missing page size
 * from the texture. finish drops unusable regions and builds the name index that findRegion reads.
 * A bad page or region is logged and the rest goes on.
 */
#include "engine/skeleton/model/Atlas.h"

#include "engine/render/TextureCache.h"
#include "engine/skeleton/model/SkeletonLoadLog.h"

#include <filesystem>

namespace engine {

namespace {

// Page names come from a file: a name that is absolute or climbs out of the
// atlas's folder is refused before it reaches the file system.
bool staysInFolder(const std::string& name) {
    // Outside Windows a backslash is an ordinary character in a path, so the check by parts below
    // would not see "..\x" as climbing.
    if (name.empty() || name.find('\\') != std::string::npos) return false;
    const std::filesystem::path p(name);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole parts are compared: "a..b.png" passes, while "a/../b.png" is refused although it would
    // end up inside the folder.
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

} // namespace

const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    const int index = regionNames_.find(name);
    // The pointer leads into the regions vector, so it holds only until that vector changes.
    return index < 0 ? nullptr : &regions[static_cast<std::size_t>(index)];
}

void Atlas::loadPages(const std::string& folder, SkeletonLoadLog& log) {
    TextureCache& cache = TextureCache::get();
    for (AtlasPage& page : pages) {
        if (!staysInFolder(page.name)) {
            log.problem("page '%s' is not a file name inside the atlas's folder; its regions have no picture",
                        page.name.c_str());
            continue;
        }
        const std::string path =
            folder.empty() ? page.name : (std::filesystem::path(folder) / page.name).lexically_normal().generic_string();
        page.texture = page.premultiplied ? cache.addPremultipliedImage(path) : cache.addImage(path);
        if (!page.texture) log.problem("page '%s' could not be loaded; its regions have no picture", path.c_str());
    }
}

void Atlas::finish(SkeletonLoadLog& log) {
    for (AtlasPage& page : pages) {
        // One missing dimension is enough for both to be replaced by the texture's.
        if ((page.width <= 0 || page.height <= 0) && page.texture) {
            page.width = page.texture->pixelWidth();
            page.height = page.texture->pixelHeight();
        }
    }
    std::erase_if(regions, [&](AtlasRegion& r) {
        const AtlasPage& page = pageOf(r);
        if (r.originalWidth <= 0 || r.originalHeight <= 0 || r.width < 0 || r.height < 0) {
            log.problem("region '%s' has no size; skipped", r.name.c_str());
            return true;
        }
        if (page.width <= 0 || page.height <= 0) return false; // no picture to place it on
        // A rotated region lies on its side in the page: 30 wide and 50 high, it takes up 50 by 30
        // there.
        const long packedW = r.rotated ? r.height : r.width;
        const long packedH = r.rotated ? r.width : r.height;
        if (r.x < 0 || r.y < 0 || r.x + packedW > page.width || r.y + packedH > page.height) {
            log.problem("region '%s' lies outside its %dx%d page; skipped", r.name.c_str(), page.width, page.height);
            return true;
        }
        const auto w = static_cast<float>(page.width), h = static_cast<float>(page.height);
        // On a page 256 wide, x 64 with a packed width of 32 gives u 0.25 and u2 0.375.
        r.u = static_cast<float>(r.x) / w;
        r.v = static_cast<float>(r.y) / h;
        r.u2 = static_cast<float>(r.x + packedW) / w;
        r.v2 = static_cast<float>(r.y + packedH) / h;
        return false;
    });
    // Built only after the erasing, which moves the later regions to lower indices.
    regionNames_.clear();
    for (std::size_t i = 0; i < regions.size(); ++i) regionNames_.add(regions[i].name, static_cast<int>(i));
}

} // namespace engine
