#pragma once
// A mix between two animations: the pose the old one gives is kept here,
// then the new one's pose is laid over it part of the way. Every property
// goes straight from the old value to the new, so what only one of them keys
// moves between its value and setup. An angle goes the short way round at
// the start of the mix and then keeps turning the way it set off, however
// the two poses move; a scale starts from its size on the side of the value
// it goes to. The
// discrete parts (attachments, draw order, sequence frames) are the new
// pose's. Its buffers are kept from mix to mix.
#include "engine/skeleton/model/BoneData.h"
#include "engine/skeleton/model/SkeletonColor.h"

#include <vector>

namespace engine {

class Attachment;
class SkeletonPose;

class PoseBlend {
public:
    // A new mix starts: angles take the short way again.
    void restart() { turns_.clear(); }
    // Keeps the pose's animated values as this frame's start of the mix.
    void keep(const SkeletonPose& pose);
    // Sets each animated value of pose to kept + (pose − kept)·alpha.
    void blendInto(SkeletonPose& pose, float alpha);

private:
    struct Slot {
        SkeletonColor color, dark;
        std::vector<float> deform;
        const Attachment* deformFor = nullptr;
    };
    std::vector<BoneLocal> bones_;
    std::vector<float> turns_; // per bone, the turn the last frame took from the old rotation to the new
    std::vector<Slot> slots_;
    std::vector<float> constraints_; // every live constraint value, in order
};

} // namespace engine
