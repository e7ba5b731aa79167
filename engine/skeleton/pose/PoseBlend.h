#pragma once
// A mix between two animations: the pose the old one gives is kept here,
// then the new one's pose is laid over it part of the way. Every property
// goes straight from the old value to the new (angles the short way round),
// so what only one of them keys moves between its value and setup. The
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
    // Keeps the pose's animated values as the mix's start.
    void keep(const SkeletonPose& pose);
    // Sets each animated value of pose to kept + (pose − kept)·alpha.
    void blendInto(SkeletonPose& pose, float alpha) const;

private:
    struct Slot {
        SkeletonColor color, dark;
        std::vector<float> deform;
        const Attachment* deformFor = nullptr;
    };
    std::vector<BoneLocal> bones_;
    std::vector<Slot> slots_;
    std::vector<float> constraints_; // every live constraint value, in order
};

} // namespace engine
