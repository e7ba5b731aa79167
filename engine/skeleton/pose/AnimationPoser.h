#pragma once
// Poses a skeleton by an animation at a time (seconds into it), over what
// the pose holds: the player sets the pose up first, and a mix blends two
// such poses (PoseBlend). Before a timeline's first key its property has
// its setup value; after the last key it holds the last value.
#include "engine/skeleton/model/Animation.h"

namespace engine {

class SkeletonPose;

class AnimationPoser {
public:
    // Without discrete, attachment, draw-order, inherit and sequence keys are left out.
    static void apply(const Animation& animation, SkeletonPose& pose, float time, bool discrete);
    // Resets the physics of constraints whose reset keys lie in after < time <= upTo.
    static void applyPhysicsResets(const Animation& animation, SkeletonPose& pose, float after, float upTo);

private:
    static void applyBones(const Animation& animation, SkeletonPose& pose, float time);
    static void applyColors(const Animation& animation, SkeletonPose& pose, float time);
    static void applyDeforms(const Animation& animation, SkeletonPose& pose, float time);
    static void applyDiscrete(const Animation& animation, SkeletonPose& pose, float time);
    static void applySequences(const Animation& animation, SkeletonPose& pose, float time);
    static void applyConstraints(const Animation& animation, SkeletonPose& pose, float time);
};

} // namespace engine
