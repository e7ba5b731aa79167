#include "engine/skeleton/pose/PoseBlend.h"

#include "engine/skeleton/pose/SkeletonPose.h"

#include <cmath>

namespace engine {

namespace {

float mix(float from, float to, float alpha) { return from + (to - from) * alpha; }
// A scale mixes from its size on the side it goes to, so a mirrored part
// never passes through nothing (as exports are played).
float mixScale(float from, float to, float alpha) {
    const float side = to > 0 ? 1.0f : to < 0 ? -1.0f : 0.0f;
    return mix(std::fabs(from) * side, to, alpha);
}

SkeletonColor mixColor(const SkeletonColor& a, const SkeletonColor& b, float alpha) {
    return {mix(a.r, b.r, alpha), mix(a.g, b.g, alpha), mix(a.b, b.b, alpha), mix(a.a, b.a, alpha)};
}

// Every continuous live value of the constraints, in one order for keep and blend.
template <class Pose, class Fn>
void forEachConstraintValue(Pose& pose, Fn&& fn) {
    for (auto& c : pose.ik) fn(c.mix), fn(c.softness);
    for (auto& c : pose.transforms) {
        fn(c.mixRotate), fn(c.mixX), fn(c.mixY), fn(c.mixScaleX), fn(c.mixScaleY), fn(c.mixShearY);
    }
    for (auto& c : pose.paths) fn(c.position), fn(c.spacing), fn(c.mixRotate), fn(c.mixX), fn(c.mixY);
    for (auto& c : pose.physics) {
        fn(c.inertia), fn(c.strength), fn(c.damping), fn(c.massInverse), fn(c.wind), fn(c.gravity), fn(c.mix);
    }
}

} // namespace

void PoseBlend::keep(const SkeletonPose& pose) {
    bones_.assign(pose.bones.begin(), pose.bones.end());
    slots_.resize(pose.slots.size());
    for (std::size_t i = 0; i < pose.slots.size(); ++i) {
        const SlotPose& s = pose.slots[i];
        Slot& k = slots_[i];
        k.color = s.color;
        k.dark = s.dark;
        const std::span<const float> deform = pose.currentDeform(static_cast<int>(i));
        k.deform.assign(deform.begin(), deform.end());
        k.deformFor = deform.empty() ? nullptr : s.deformFor;
    }
    constraints_.clear();
    forEachConstraintValue(pose, [&](const float& v) { constraints_.push_back(v); });
}

void PoseBlend::blendInto(SkeletonPose& pose, float alpha) {
    if (bones_.size() != pose.bones.size() || slots_.size() != pose.slots.size()) return;
    const bool first = turns_.size() != bones_.size();
    if (first) turns_.assign(bones_.size(), 0.0f);
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneLocal& from = bones_[i];
        BoneLocal& to = pose.bones[i];
        to.x = mix(from.x, to.x, alpha);
        to.y = mix(from.y, to.y, alpha);
        // The short way at first; then whole turns keep the turn near the last frame's.
        float turn = std::remainder(to.rotation - from.rotation, 360.0f);
        if (!first) turn += 360.0f * std::round((turns_[i] - turn) / 360.0f);
        turns_[i] = turn;
        to.rotation = from.rotation + turn * alpha;
        to.scaleX = mixScale(from.scaleX, to.scaleX, alpha);
        to.scaleY = mixScale(from.scaleY, to.scaleY, alpha);
        to.shearX = mix(from.shearX, to.shearX, alpha);
        to.shearY = mix(from.shearY, to.shearY, alpha);
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& from = slots_[i];
        SlotPose& to = pose.slots[i];
        to.color = mixColor(from.color, to.color, alpha);
        to.dark = mixColor(from.dark, to.dark, alpha);
        // Deforms mix while both poses deform the attachment shown; a side
        // without a deform has the setup shape (no offsets).
        const std::span<const float> now = pose.currentDeform(static_cast<int>(i));
        const bool keptApplies = !from.deform.empty() && to.attachment && from.deformFor == to.deformFor;
        if (!now.empty()) {
            for (std::size_t k = 0; k < to.deform.size(); ++k) {
                to.deform[k] = mix(keptApplies && k < from.deform.size() ? from.deform[k] : 0.0f, to.deform[k], alpha);
            }
        } else if (!from.deform.empty() && to.attachment && from.deformFor) {
            to.deform.assign(from.deform.begin(), from.deform.end());
            to.deformFor = from.deformFor;
            for (float& d : to.deform) d *= 1 - alpha;
        }
    }
    std::size_t k = 0;
    forEachConstraintValue(pose, [&](float& v) {
        if (k < constraints_.size()) v = mix(constraints_[k], v, alpha);
        ++k;
    });
}

} // namespace engine
