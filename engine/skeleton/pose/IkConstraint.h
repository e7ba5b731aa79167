#pragma once
// The live values of an IK constraint and how it poses: one bone turns so
// it points at the target; two bones (a parent and its child) bend so the
// child's tip reaches it. mix blends from the animated rotations (0) to the
// constraint's (1); softness eases the chain's last stretch toward full reach;
// compress and stretch scale the bone (one bone) or the parent (two) along
// its length when the target is nearer or farther than it reaches.
#include "engine/skeleton/model/ConstraintData.h"

namespace engine {

class SkeletonPose;

class IkConstraint {
public:
    explicit IkConstraint(const IkConstraintData& data) : data_(&data) { setToSetup(); }

    const IkConstraintData& getData() const { return *data_; }
    void setToSetup();
    // Poses the bones' applied transforms and world transforms; the target's
    // and the bones' parents' world transforms must be up to date.
    void apply(SkeletonPose& pose) const;

    float mix = 1;
    float softness = 0;
    int bendDirection = 1;
    bool compress = false, stretch = false;
    bool active = true;

private:
    void applyOne(SkeletonPose& pose, int bone, float targetX, float targetY) const;
    void applyTwo(SkeletonPose& pose, int parent, int child, float targetX, float targetY) const;

    const IkConstraintData* data_;
};

} // namespace engine
