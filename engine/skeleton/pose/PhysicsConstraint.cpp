#include "engine/skeleton/pose/PhysicsConstraint.h"

#include "engine/skeleton/pose/SkeletonPose.h"

namespace engine {

void PhysicsConstraint::setToSetup() {
    inertia = data_->inertia;
    strength = data_->strength;
    damping = data_->damping;
    massInverse = data_->massInverse;
    wind = data_->wind;
    gravity = data_->gravity;
    mix = data_->mix;
}

void PhysicsConstraint::apply(SkeletonPose& pose, PhysicsMode mode) {
    (void)pose;
    (void)mode;
}

void PhysicsConstraint::step(float, float, float, float, float, float) {}

} // namespace engine
