/*
 * Resolves names to a skeleton's constraints, animations and attachments through the indices
 * filled at loading, and tells the cache when the data is destroyed.
 */
#include "engine/skeleton/model/SkeletonData.h"

namespace engine {

SkeletonData::~SkeletonData() {
    if (forgetInCache && !cacheKey.empty()) forgetInCache(cacheKey, this);
}

int SkeletonData::findConstraint(ConstraintKind kind, std::string_view name) const {
    return constraintNames[static_cast<int>(kind)].find(name);
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
    const int index = animationNames.find(name);
    return index < 0 ? nullptr : &animations[static_cast<std::size_t>(index)];
}

const Attachment* SkeletonData::findAttachment(int skin, int slot, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (skin >= 0 && skin < static_cast<int>(skins.size())) {
        if (const Attachment* a = skins[static_cast<std::size_t>(skin)].find(slot, name)) return a;
    }
    // Reached when the skin is out of range or lacks the entry; a default skin that was just
    // searched is not searched again.
    if (defaultSkin >= 0 && defaultSkin != skin) return skins[static_cast<std::size_t>(defaultSkin)].find(slot, name);
    return nullptr;
}

} // namespace engine
