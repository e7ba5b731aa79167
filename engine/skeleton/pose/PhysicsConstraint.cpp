#include "engine/skeleton/pose/PhysicsConstraint.h"

#include "engine/skeleton/model/SkeletonData.h"
#include "engine/skeleton/pose/SkeletonPose.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Damping is the share of speed kept over this long.
constexpr float kDampingSeconds = 1.0f / 60;
// A step is due this little before its time, so rounding never delays it a frame.
constexpr double kStepSlack = 1e-6;
// A bone shorter than this has no tip to turn or stretch it.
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
    x_ = y_ = tipX_ = tipY_ = Spring{};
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
            simulate(p, std::max(0.0, p.getTime() - lastTime_));
        }
        break;
    case PhysicsMode::Pose: break;
    }
    if (mix != 0) pose(p);
}

void PhysicsConstraint::simulate(const SkeletonPose& p, double delta) {
    const PhysicsConstraintData& d = *data_;
    const BoneWorld& w = p.world[static_cast<std::size_t>(d.bone)];
    lastTime_ = p.getTime();
    // The bone's movement since the last update, no more than limit a second.
    const float most = d.limit * static_cast<float>(delta);
    const float moveX = std::clamp(lastX_ - w.x, -most, most) * inertia;
    const float moveY = std::clamp(lastY_ - w.y, -most, most) * inertia;
    lastX_ = w.x;
    lastY_ = w.y;
    x_.offset += moveX;
    y_.offset += moveY;
    tipX_.offset += moveX;
    tipY_.offset += moveY;
    remaining_ += delta;
    if (remaining_ < d.step - kStepSlack) return;
    const float kept = std::pow(std::clamp(damping, 0.0f, 1.0f), d.step / kDampingSeconds);
    const float reference = p.getData().referenceScale;
    const float windForce = wind * reference, gravityForce = gravity * reference;
    while (remaining_ >= d.step - kStepSlack) {
        for (Spring* s : {&x_, &tipX_}) s->step(windForce, strength, massInverse, d.step, kept);
        for (Spring* s : {&y_, &tipY_}) s->step(-gravityForce, strength, massInverse, d.step, kept);
        remaining_ -= d.step;
    }
    remaining_ = std::max(0.0, remaining_);
}

void PhysicsConstraint::pose(SkeletonPose& p) const {
    const PhysicsConstraintData& d = *data_;
    BoneWorld& w = p.world[static_cast<std::size_t>(d.bone)];
    w.x += x_.offset * mix * d.x;
    w.y += y_.offset * mix * d.y;
    const float length = p.getData().bones[static_cast<std::size_t>(d.bone)].length;
    const float ax = length * w.a, ay = length * w.c; // the bone, origin to tip
    const float reach = std::hypot(ax, ay);
    if (reach > kShortest) {
        // The turn and the stretch that take the tip to where it lags.
        const float tx = ax + tipX_.offset, ty = ay + tipY_.offset;
        const float turn = std::atan2(ax * ty - ay * tx, ax * tx + ay * ty);
        const float stretch = std::hypot(tx, ty) / reach - 1;
        auto rotate = [](float& x, float& y, float radians) {
            const float c = std::cos(radians), s = std::sin(radians), ox = x;
            x = c * ox - s * y;
            y = s * ox + c * y;
        };
        const float rotation = turn * mix * d.rotate, shear = turn * mix * d.shearX;
        if (rotation != 0) {
            rotate(w.a, w.c, rotation);
            rotate(w.b, w.d, rotation);
        }
        if (shear != 0) rotate(w.a, w.c, shear);
        const float scale = 1 + stretch * mix * d.scaleX;
        w.a *= scale;
        w.c *= scale;
    }
    p.updateApplied(d.bone);
}

} // namespace engine
