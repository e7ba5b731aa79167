#include "engine/skeleton/pose/PhysicsConstraint.h"

#include "engine/skeleton/model/SkeletonData.h"
#include "engine/skeleton/pose/SkeletonPose.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Damping is the share of speed kept over this long.
constexpr float kDampingSeconds = 1.0f / 60;
// A bone shorter than this has no tip to lead rotation and scale.
constexpr float kShortest = 0.0001f;

} // namespace

void PhysicsConstraint::setToSetup() {
    inertia = data_->inertia;
    strength = data_->strength;
    damping = data_->damping;
    massInverse = data_->massInverse;
    wind = data_->wind;
    gravity = data_->gravity;
    mix = data_->mix;
}

void PhysicsConstraint::restart(const SkeletonPose& p) {
    const BoneWorld& w = p.world[static_cast<std::size_t>(data_->bone)];
    lastX_ = w.x;
    lastY_ = w.y;
    lastTime_ = p.getTime();
    remaining_ = 0;
    x_ = y_ = rotate_ = scale_ = Spring{};
    reset_ = false;
}

void PhysicsConstraint::apply(SkeletonPose& p, PhysicsMode mode) {
    switch (mode) {
    case PhysicsMode::None: return;
    case PhysicsMode::Reset: restart(p); break;
    case PhysicsMode::Update:
        if (reset_) {
            restart(p);
        } else {
            simulate(p, std::max(0.0f, p.getTime() - lastTime_));
        }
        break;
    case PhysicsMode::Pose: break;
    }
    if (mix != 0) pose(p);
}

void PhysicsConstraint::simulate(const SkeletonPose& p, float delta) {
    const PhysicsConstraintData& d = *data_;
    const BoneWorld& w = p.world[static_cast<std::size_t>(d.bone)];
    lastTime_ = p.getTime();
    // The bone's movement since the last update, no more than limit a second.
    const float most = d.limit * delta;
    const float moveX = std::clamp(lastX_ - w.x, -most, most) * inertia;
    const float moveY = std::clamp(lastY_ - w.y, -most, most) * inertia;
    lastX_ = w.x;
    lastY_ = w.y;
    x_.offset += moveX;
    y_.offset += moveY;
    // The tip stays behind: sideways it turns the bone, along it it stretches it.
    const float length = p.getData().bones[static_cast<std::size_t>(d.bone)].length * std::hypot(w.a, w.c);
    const float angle = std::atan2(w.c, w.a);
    if (length > kShortest) {
        const float along = moveX * std::cos(angle) + moveY * std::sin(angle);
        const float across = -moveX * std::sin(angle) + moveY * std::cos(angle);
        rotate_.offset += std::atan2(across, length);
        scale_.offset += along / length;
    }
    remaining_ += delta;
    if (remaining_ < d.step) return;
    const float kept = std::pow(std::clamp(damping, 0.0f, 1.0f), d.step / kDampingSeconds);
    const float reference = p.getData().referenceScale;
    const float windForce = wind * reference, gravityForce = gravity * reference;
    while (remaining_ >= d.step) {
        x_.step(windForce, strength, massInverse, d.step, kept);
        y_.step(-gravityForce, strength, massInverse, d.step, kept);
        // Wind and gravity on the tip: across the bone they turn it, along it they stretch it.
        const float turned = angle + rotate_.offset;
        const float across = -windForce * std::sin(turned) - gravityForce * std::cos(turned);
        const float along = windForce * std::cos(turned) - gravityForce * std::sin(turned);
        const float lever = length > kShortest ? length : 1.0f;
        rotate_.step(across / lever, strength, massInverse, d.step, kept);
        scale_.step(along / lever, strength, massInverse, d.step, kept);
        remaining_ -= d.step;
    }
}

void PhysicsConstraint::pose(SkeletonPose& p) const {
    const PhysicsConstraintData& d = *data_;
    BoneWorld& w = p.world[static_cast<std::size_t>(d.bone)];
    w.x += x_.offset * mix * d.x;
    w.y += y_.offset * mix * d.y;
    auto turn = [](float& ax, float& ay, float radians) {
        const float c = std::cos(radians), s = std::sin(radians);
        const float x = ax;
        ax = c * x - s * ay;
        ay = s * x + c * ay;
    };
    const float rotation = rotate_.offset * mix * d.rotate;
    if (rotation != 0) {
        turn(w.a, w.c, rotation);
        turn(w.b, w.d, rotation);
    }
    // Shear turns the x axis alone.
    const float shear = rotate_.offset * mix * d.shearX;
    if (shear != 0) turn(w.a, w.c, shear);
    const float scale = 1 + scale_.offset * mix * d.scaleX;
    w.a *= scale;
    w.c *= scale;
    p.updateApplied(d.bone);
}

} // namespace engine
