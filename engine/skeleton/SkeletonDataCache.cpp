/*
 * Builds skeleton data from an atlas and a skeleton file, and hands the same object to later
 * callers with the same key while it is alive. The map holds plain pointers, so load gives each
 * new object its key and the forget callback, through which it leaves the map again.
 */
#include "engine/skeleton/SkeletonDataCache.h"

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/skeleton/reading/AtlasReader.h"
#include "engine/skeleton/model/SkeletonData.h"
#include "engine/skeleton/reading/SkeletonJsonReader.h"
#include "engine/skeleton/model/SkeletonLoadLog.h"

#include <cstdio>
#include <filesystem>

namespace engine {

std::unordered_map<std::string, SkeletonData*>& SkeletonDataCache::entries() {
    // Never freed: data that outlives static destruction can still take itself out.
    static auto* map = new std::unordered_map<std::string, SkeletonData*>();
    return *map;
}

Ref<SkeletonData> SkeletonDataCache::load(const std::string& skeletonPath, const std::string& atlasPath, float scale) {
    char scaleText[32];
    // Nine significant digits tell any two different floats apart, so unequal scales never share a
    // key; 0.1f becomes 0.100000001.
    std::snprintf(scaleText, sizeof scaleText, "%.9g", static_cast<double>(scale));
    // A character no file name holds keeps the three parts apart.
    const std::string key = skeletonPath + '\n' + atlasPath + '\n' + scaleText;
    if (auto it = entries().find(key); it != entries().end()) return Ref<SkeletonData>(it->second);

    FileUtils& files = FileUtils::get();
    const auto atlasText = files.readText(atlasPath);
    if (!atlasText) {
        logWarning("skeleton", "%s: the atlas %s cannot be read; not loaded", skeletonPath.c_str(), atlasPath.c_str());
        return nullptr;
    }
    SkeletonLoadLog atlasLog(atlasPath);
    Ref<Atlas> atlas = AtlasReader::parse(*atlasText, atlasLog);
    if (!atlas) {
        logWarning("skeleton", "%s: the atlas %s is not usable; not loaded", skeletonPath.c_str(), atlasPath.c_str());
        return nullptr;
    }
    // Page images are looked up from the atlas file's own folder: "hero/a.atlas" gives "hero".
    atlas->loadPages(std::filesystem::path(atlasPath).parent_path().generic_string(), atlasLog);
    atlas->finish(atlasLog);
    atlasLog.finish();

    const auto skeletonText = files.readText(skeletonPath);
    if (!skeletonText) {
        logWarning("skeleton", "%s cannot be read; not loaded", skeletonPath.c_str());
        return nullptr;
    }
    Ref<SkeletonData> data = SkeletonJsonReader::read(*skeletonText, std::move(atlas), scale, skeletonPath);
    if (!data) return nullptr;
    // Only a complete load gets this far, so a failed one leaves no entry and the next call reads
    // the files again.
    data->cacheKey = key;
    data->forgetInCache = &SkeletonDataCache::forget;
    entries()[key] = data.get();
    return data;
}

std::size_t SkeletonDataCache::size() { return entries().size(); }

void SkeletonDataCache::forget(const std::string& key, const SkeletonData* data) {
    auto& map = entries();
    // The pointer must match as well as the key, or an object going away could remove a different
    // one registered under the same key.
    if (auto it = map.find(key); it != map.end() && it->second == data) map.erase(it);
}

} // namespace engine
