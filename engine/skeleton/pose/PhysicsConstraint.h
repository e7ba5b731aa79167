#pragma once
// The live values and the simulated state of a physics constraint: its bone
// lags behind where the animation moves it and springs back, as if it had
// inertia, stepped at the constraint's own rate (leftover time carries to the
// next frame). The channels chosen (x, y, rotation, scale, shear) each take
// the simulated offset by their weight and the mix.
//
// Each channel is a damped spring: the bone's movement since the last
// update, times inertia, pushes its offset the other way (a moving bone tries
// to stay where it was; more than limit a second counts as limit); strength
// pulls it back to 0, wind and gravity push it (along x and down, in
// reference-scale units), mass slows how fast it answers, and damping is the
// share of its speed kept each sixtieth of a second. The tip of the bone
// leads rotation and shear (its sideways movement) and scale (along it).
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
    struct Spring {
        float offset = 0, velocity = 0;
        // One step of seconds toward 0 under push, stiffness and the kept share of speed.
        void step(float push, float stiffness, float massInverse, float seconds, float kept) {
            velocity += (push - offset * stiffness) * massInverse * seconds;
            offset += velocity * seconds;
            velocity *= kept;
        }
    };
    void restart(const SkeletonPose& pose);
    void simulate(const SkeletonPose& pose, float delta);
    void pose(SkeletonPose& pose) const;

    const PhysicsConstraintData* data_;
    bool reset_ = true;
    float remaining_ = 0, lastTime_ = 0;
    float lastX_ = 0, lastY_ = 0; // the bone's world position at the last update
    Spring x_, y_, rotate_, scale_;
};

} // namespace engine
