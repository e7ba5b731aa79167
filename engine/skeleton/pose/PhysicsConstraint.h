#pragma once
// The live values and the simulated state of a physics constraint: its bone
// lags behind where the animation moves it and springs back, as if it had
// inertia, stepped at the constraint's own rate (leftover time carries to the
// next frame). The channels chosen (x, y, rotation, scale, shear) each take
// the simulated offset by their weight and the mix.
#include "engine/skeleton/model/ConstraintData.h"

namespace engine {

class SkeletonPose;
enum class PhysicsMode;

class PhysicsConstraint {
public:
    explicit PhysicsConstraint(const PhysicsConstraintData& data) : data_(&data) { setToSetup(); }

    const PhysicsConstraintData& getData() const { return *data_; }
    void setToSetup();
    // Forgets the motion: the bone is back at its unconstrained pose.
    void reset() { reset_ = true; }
    void apply(SkeletonPose& pose, PhysicsMode mode);

    float inertia = 1, strength = 100, damping = 1, massInverse = 1, wind = 0, gravity = 0, mix = 1;
    bool active = true;

private:
    void step(float scaleX, float length, float cosR, float sinR, float sx, float sy);

    const PhysicsConstraintData* data_;
    bool reset_ = true;
    float remaining_ = 0, lastTime_ = 0;
    float ux_ = 0, uy_ = 0, cx_ = 0, cy_ = 0, tx_ = 0, ty_ = 0;
    float xOffset_ = 0, xVelocity_ = 0, yOffset_ = 0, yVelocity_ = 0;
    float rotateOffset_ = 0, rotateVelocity_ = 0, scaleOffset_ = 0, scaleVelocity_ = 0;
};

} // namespace engine
