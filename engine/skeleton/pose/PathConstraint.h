#pragma once
// The live values of a path constraint and how it poses: its bones are set
// along the path the target slot shows, one after another from position,
// spaced by spacing, each turned to the path's direction there (tangent) or
// toward the next bone's place (chain, which chainScale also stretches to
// reach). Each of rotation, x and y goes by its mix. Its buffers are kept
// from frame to frame.
#include "engine/skeleton/model/ConstraintData.h"

#include <vector>

namespace engine {

class PathAttachment;
class SkeletonPose;

class PathConstraint {
public:
    explicit PathConstraint(const PathConstraintData& data) : data_(&data) { setToSetup(); }

    const PathConstraintData& getData() const { return *data_; }
    void setToSetup();
    void apply(SkeletonPose& pose);
    // The bones whose world transforms the paths of its slot are made from.
    std::vector<int> bonesRead(const SkeletonPose& pose) const;

    float position = 0, spacing = 0;
    float mixRotate = 1, mixX = 1, mixY = 1;
    bool active = true;

private:
    void computeSpaces(const SkeletonPose& pose, bool tangents, bool scale);
    void computePlaces(const PathAttachment& path, int count, float pathLength);
    float measure(const PathAttachment& path);

    const PathConstraintData* data_;
    std::vector<float> spaces_;  // from each place to the next
    std::vector<float> lengths_; // of each bone in the world (chainScale)
    std::vector<float> world_;   // the path's vertices
    std::vector<float> curveLengths_;
    std::vector<float> places_;  // x, y and direction (radians) per place
    bool percentSpacing_ = false;
};

} // namespace engine
