/*
 * Looks up the parts of loaded skeleton data by name and tells the cache when the data goes. The
 * searches are linear and return the first match, as an index into the matching vector or as a
 * pointer that lives no longer than the data.
 */
#include "engine/skeleton/model/SkeletonData.h"

namespace engine {

namespace {

template <class T>
int indexOf(const std::vector<T>& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

} // namespace

SkeletonData::~SkeletonData() {
    // Called before the members are destroyed, so the key passed by reference is still valid.
    if (forgetInCache && !cacheKey.empty()) forgetInCache(cacheKey, this);
}

int SkeletonData::findBone(std::string_view name) const { return indexOf(bones, name); }
int SkeletonData::findSlot(std::string_view name) const { return indexOf(slots, name); }
int SkeletonData::findEvent(std::string_view name) const { return indexOf(events, name); }

int SkeletonData::findSkin(std::string_view name) const {
    for (std::size_t i = 0; i < skins.size(); ++i) {
        if (skins[i].getName() == name) return static_cast<int>(i);
    }
    return -1;
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
    for (const Animation& a : animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

const Attachment* SkeletonData::findAttachment(int slot, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (activeSkin >= 0) {
        if (const Attachment* a = skins[static_cast<std::size_t>(activeSkin)].find(slot, name)) return a;
    }
    // Reached when the active skin lacks the entry; if the default skin is the active one, it has
    // already been searched.
    if (defaultSkin >= 0 && defaultSkin != activeSkin) {
        return skins[static_cast<std::size_t>(defaultSkin)].find(slot, name);
    }
    return nullptr;
}

} // namespace engine
