#pragma once
// The live pose of one skeleton: each bone's local transform and its world
// transform, each slot's colour, attachment and mesh deform, and the draw
// order. Animations write it; drawing and slot lookups read it. World
// transforms are kept within a fixed range, so a pose of finite numbers
// always gives finite vertices.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/model/BoneData.h"
#include "engine/skeleton/model/SkeletonColor.h"

#include <span>
#include <vector>

namespace engine {

class Attachment;
class SkeletonData;

struct SlotPose {
    SkeletonColor color;
    const Attachment* attachment = nullptr;
    // Offsets from the setup shape of deformFor (a mesh); they only count
    // while deformFor is the slot's attachment or the mesh it follows.
    std::vector<float> deform;
    const Attachment* deformFor = nullptr;
};

class SkeletonPose {
public:
    explicit SkeletonPose(Ref<SkeletonData> data);
    // A pose of an empty skeleton: no bones, no slots.
    SkeletonPose();

    const SkeletonData& getData() const { return *data_; }

    // Bones, slots and draw order as the file sets them up.
    void setToSetupPose();
    // Works out every bone's world transform from the local ones, parents first.
    void updateWorldTransform();

    // The deform offsets that apply to the slot's current attachment; empty
    // when its setup shape holds.
    std::span<const float> currentDeform(int slot) const;
    // The slot's attachment vertices in skeleton space, as x, y pairs, into
    // out; gives the vertex count (0 when the slot shows no region or mesh).
    int computeSlotVertices(int slot, std::vector<float>& out) const;
    // The box around every region and mesh shown; false when none is.
    bool computeBounds(Rect& out, std::vector<float>& scratch) const;

    std::vector<BoneLocal> bones;
    std::vector<BoneWorld> world;
    std::vector<SlotPose> slots;
    std::vector<int> drawOrder; // slot indices, first drawn first

private:
    void updateBone(int index);

    Ref<SkeletonData> data_;
    std::vector<const Attachment*> setupAttachments_;
};

} // namespace engine
