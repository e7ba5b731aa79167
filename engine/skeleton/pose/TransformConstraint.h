#pragma once
// The live mixes of a transform constraint and how it poses: each bone
// takes the target's rotation, position, scale and shear (plus the
// offsets), each by its mix. In world mode it works on world transforms, in
// local mode on the bones' local ones; relative adds the target's values to
// the bone's own instead of moving toward them.
#include "engine/skeleton/model/ConstraintData.h"

namespace engine {

class SkeletonPose;

class TransformConstraint {
public:
    explicit TransformConstraint(const TransformConstraintData& data) : data_(&data) { setToSetup(); }

    const TransformConstraintData& getData() const { return *data_; }
    void setToSetup();
    void apply(SkeletonPose& pose) const;

    float mixRotate = 1, mixX = 1, mixY = 1, mixScaleX = 1, mixScaleY = 1, mixShearY = 1;
    bool active = true;

private:
    void applyWorld(SkeletonPose& pose, int bone) const;
    void applyLocal(SkeletonPose& pose, int bone) const;

    const TransformConstraintData* data_;
};

} // namespace engine
