#include "engine/skeleton/pose/PoseBlend.h"

#include "engine/skeleton/model/SkeletonData.h"
#include "engine/skeleton/pose/SkeletonPose.h"

#include <cmath>

namespace engine {

namespace {

float mix(float from, float to, float alpha) { return from + (to - from) * alpha; }
float sign(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

// The turn from the old rotation to the new, given the short way now (diff)
// and the last frame's turn and short way: a short way that changes side
// while it is small means the two poses crossed, and the turn follows it; one
// that changes side across the half turn keeps turning the way it went, as do
// the whole turns already taken (as exports are played).
float nextTurn(float lastTurn, float lastDiff, float diff) {
    // No difference at all keeps the last turn.
    if (diff == 0) return lastTurn;
    const float loops = lastTurn - std::fmod(lastTurn, 360.0f);
    float turn = diff + loops;
    bool way = lastTurn >= 0; // counter-clockwise
    const bool now = diff >= 0;
    if (std::fabs(lastDiff) <= 90 && sign(lastDiff) != sign(diff)) {
        if (std::fabs(lastTurn - loops) > 180) {
            turn += 360 * sign(lastTurn);
            way = now;
        } else if (loops != 0) {
            turn -= 360 * sign(lastTurn);
        } else {
            way = now;
        }
    }
    if (way != now) turn += 360 * sign(lastTurn);
    return turn;
}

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

void PoseBlend::markRotations(const Animation& animation, double time, std::uint8_t bit, std::vector<double>& offsets) {
    for (const Animation::BoneTimeline& t : animation.boneTimelines) {
        if (t.property != BoneProperty::Rotate) continue;
        const auto bone = static_cast<std::size_t>(t.bone);
        rotated_[bone] |= bit;
        double v = 0;
        offsets[bone] = t.keys.evaluate(time, 0, v) ? v : 0.0;
    }
}

void PoseBlend::keep(const SkeletonPose& pose, const Animation& from, double time) {
    bones_.assign(pose.bones.begin(), pose.bones.end());
    rotated_.assign(bones_.size(), 0);
    fromTurns_.assign(bones_.size(), 0.0);
    markRotations(from, time, kFromRotates, fromTurns_);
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

void PoseBlend::blendInto(SkeletonPose& pose, const Animation& next, double time, float alpha) {
    if (bones_.size() != pose.bones.size() || slots_.size() != pose.slots.size()) return;
    toTurns_.assign(bones_.size(), 0.0);
    markRotations(next, time, kToRotates, toTurns_);
    const SkeletonData& data = pose.getData();
    const bool first = turns_.size() != bones_.size() * 2;
    if (first) turns_.assign(bones_.size() * 2, 0.0f);
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneLocal& from = bones_[i];
        BoneLocal& to = pose.bones[i]; // the new pose, into which the old is blended
        to.x = mix(from.x, to.x, alpha);
        to.y = mix(from.y, to.y, alpha);
        // An angle only one side keys turns between its value and setup, one
        // both key from the old value to the new: the short way at first,
        // then the way the turn went is kept.
        // Differences come from the keyed values themselves, which keeps small ones a sum with setup would lose.
        const float setup = data.bones[i].setup.rotation;
        const std::uint8_t keyed = rotated_[i];
        const bool both = keyed == (kFromRotates | kToRotates), onlyFrom = keyed == kFromRotates;
        const float start = both ? from.rotation : setup;
        const double change = both ? toTurns_[i] - fromTurns_[i] : onlyFrom ? fromTurns_[i] : toTurns_[i];
        const float diff = static_cast<float>(std::remainder(keyed ? change : 0.0, 360.0));
        const float turn = first ? diff : nextTurn(turns_[i * 2], turns_[i * 2 + 1], diff);
        turns_[i * 2] = turn;
        turns_[i * 2 + 1] = diff;
        to.rotation = start + turn * (onlyFrom ? 1 - alpha : alpha);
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
