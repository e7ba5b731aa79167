#pragma once
// Everything a skeleton file and its atlas hold, read once and shared by
// every SkeletonNode made from the same files at the same scale (see
// SkeletonDataCache). Nothing in it changes after loading: the live pose of
// each node is its own SkeletonPose. Names are looked up through indices the
// readers fill as they add each item.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/model/Animation.h"
#include "engine/skeleton/model/Atlas.h"
#include "engine/skeleton/model/BoneData.h"
#include "engine/skeleton/model/ConstraintData.h"
#include "engine/skeleton/model/EventData.h"
#include "engine/skeleton/model/NameIndex.h"
#include "engine/skeleton/model/Skin.h"
#include "engine/skeleton/model/SlotData.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SkeletonData : public RefCounted {
public:
    ~SkeletonData() override;

    // -1 (or null) when there is none of that name.
    int findBone(std::string_view name) const { return boneNames.find(name); }
    int findSlot(std::string_view name) const { return slotNames.find(name); }
    int findEvent(std::string_view name) const { return eventNames.find(name); }
    int findSkin(std::string_view name) const { return skinNames.find(name); }
    int findConstraint(ConstraintKind kind, std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;
    // The attachment under slot and entry name in skin (-1: none), else in
    // the default skin; null when neither has it.
    const Attachment* findAttachment(int skin, int slot, std::string_view name) const;
    // The same in the skin a new pose shows.
    const Attachment* findAttachment(int slot, std::string_view name) const {
        return findAttachment(initialSkin, slot, name);
    }

    // Filled by the reader.
    std::string version;          // skeleton.spine, such as "4.2.43"
    float scale = 1;              // the loading scale
    Rect setupBounds;             // skeleton x, y, width, height (scaled)
    float referenceScale = 100;   // physics: the length that counts as one (scaled)
    std::vector<BoneData> bones;  // parents first
    std::vector<SlotData> slots;  // in setup draw order
    std::vector<Skin> skins;
    int defaultSkin = -1;
    int initialSkin = -1;         // what a new pose shows: "default", else the first skin
    std::vector<EventData> events;
    std::vector<Animation> animations;
    std::vector<IkConstraintData> ik;
    std::vector<TransformConstraintData> transforms;
    std::vector<PathConstraintData> paths;
    std::vector<PhysicsConstraintData> physics;
    Ref<Atlas> atlas;             // keeps the pages' pictures

    NameIndex boneNames, slotNames, eventNames, skinNames, animationNames;
    NameIndex constraintNames[4]; // by ConstraintKind

    // The cache's key while the data is in the cache (SkeletonDataCache),
    // and how the data takes itself out of it when it goes.
    std::string cacheKey;
    void (*forgetInCache)(const std::string& key, const SkeletonData* data) = nullptr;
};

} // namespace engine
