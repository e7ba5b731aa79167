#pragma once
// Skeleton data by (skeleton file, atlas file, loading scale): nodes made
// from the same three share one SkeletonData, and with it the atlas pages.
// The cache does not own the data: an entry lives while some node (or other
// handle) holds it, so a scene's characters go with the scene.
#include "engine/base/Ref.h"

#include <string>
#include <unordered_map>

namespace engine {

class SkeletonData;

class SkeletonDataCache {
public:
    // The shared data, loaded on first use through the asset search paths;
    // null (logged) when the files are missing or refused.
    static Ref<SkeletonData> load(const std::string& skeletonPath, const std::string& atlasPath, float scale);
    // How many loaded data are alive now.
    static std::size_t size();
    // SkeletonData's destructor takes itself out.
    static void forget(const std::string& key, const SkeletonData* data);

private:
    static std::unordered_map<std::string, SkeletonData*>& entries();
};

} // namespace engine
