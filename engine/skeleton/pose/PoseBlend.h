#pragma once
// A mix between two animations: the pose the old one gives is kept here,
// then the new one's pose is laid over it part of the way. Every property
// goes straight from the old value to the new, so what only one of them keys
// moves between its value and setup. An angle goes the short way round at
// the start of the mix and then keeps turning the way it set off, unless the
// two poses cross (one only one animation keys turns from setup); a scale
// starts from its size on the side of the value it goes to. The
// discrete parts (attachments, draw order, sequence frames) are the new
// pose's. Its buffers are kept from mix to mix.
#include "engine/skeleton/model/BoneData.h"
#include "engine/skeleton/model/SkeletonColor.h"

#include <cstdint>
#include <vector>

namespace engine {

class Animation;
class Attachment;
class SkeletonPose;

class PoseBlend {
public:
    // A new mix starts: angles take the short way again.
    void restart() { turns_.clear(); }
    // Keeps the pose's animated values, from posed them at time, as this frame's start of the mix.
    void keep(const SkeletonPose& pose, const Animation& from, double time);
    // Sets each animated value of pose (next posed it at time) to kept + (pose − kept)·alpha.
    void blendInto(SkeletonPose& pose, const Animation& next, double time, float alpha);

private:
    static constexpr std::uint8_t kFromRotates = 1, kToRotates = 2;
    // Marks the bones whose rotation the animation keys, and their keyed turn at time into offsets.
    void markRotations(const Animation& animation, double time, std::uint8_t bit, std::vector<double>& offsets);

    struct Slot {
        SkeletonColor color, dark;
        std::vector<float> deform;
        const Attachment* deformFor = nullptr;
    };
    std::vector<BoneLocal> bones_;
    std::vector<std::uint8_t> rotated_; // per bone: which of the two animations key its rotation
    std::vector<double> fromTurns_, toTurns_; // per bone: the turn from setup each keys
    std::vector<float> turns_; // per bone, the last frame's turn from the old rotation to the new, and its short way
    std::vector<Slot> slots_;
    std::vector<float> constraints_; // every live constraint value, in order
};

} // namespace engine
