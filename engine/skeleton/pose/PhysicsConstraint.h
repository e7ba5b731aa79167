#pragma once
// The live values and the simulated state of a physics constraint: its bone
// lags behind where the animation moves it and springs back, as if it had
// inertia, stepped at the constraint's own rate (leftover time carries to the
// next frame). The channels chosen (x, y, rotation, scale, shear) each take
// the simulated offset by their weight and the mix.
//
// Two points are simulated, each a damped spring: the bone's origin (for x
// and y) and its tip (for rotation, shear and scale). The bone's movement
// since the last update, times inertia, pushes both the other way (a moving
// bone tries to stay where it was; more than limit a second counts as
// limit); strength pulls them back, wind and gravity push them (along x and
// down, in reference-scale units), mass slows how fast they answer, and
// damping is the share of their speed kept each sixtieth of a second. The
// tip's offset turns the bone toward it (rotation; shear turns the x axis
// alone) and stretches it along its length (scale).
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
        void step(float push, float stiffness, float inverseMass, float seconds, float kept) {
            velocity += (push - offset * stiffness) * inverseMass * seconds;
            offset += velocity * seconds;
            velocity *= kept;
        }
    };
    void restart(const SkeletonPose& pose);
    void simulate(const SkeletonPose& pose, double delta);
    void pose(SkeletonPose& pose) const;

    const PhysicsConstraintData* data_;
    bool reset_ = true;
    double remaining_ = 0, lastTime_ = 0;
    float lastX_ = 0, lastY_ = 0; // the bone's world position at the last update
    Spring x_, y_, tipX_, tipY_;
};

} // namespace engine
