#include "engine/skeleton/pose/IkConstraint.h"

#include "engine/skeleton/model/Angles.h"
#include "engine/skeleton/model/SkeletonData.h"
#include "engine/skeleton/pose/SkeletonPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kTiny = 0.0001f;
// Samples of the child's turn when the parent's scale is not uniform and the
// reach is found numerically, and the halvings that refine a root.
constexpr int kTurnSamples = 72;
constexpr int kRefinements = 40;

float wrap180(float degrees) { return degrees - 360 * std::ceil(degrees / 360 - 0.5f); }

struct Vec {
    float x = 0, y = 0;
};

float length(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float angleOf(Vec v) { return std::atan2(v.y, v.x) * kDegrees; }

// A point of the parent's parent's world space, relative to origin, in that
// parent's local axes (or the skeleton's for a root).
Vec intoParentSpace(const SkeletonPose& pose, int bone, float x, float y, float originX, float originY) {
    const int parent = pose.getParent(bone);
    const float dx = x - originX, dy = y - originY;
    if (parent < 0) return {dx, dy};
    const BoneWorld& p = pose.world[static_cast<std::size_t>(parent)];
    const float det = p.a * p.d - p.b * p.c;
    if (std::fabs(det) < 1e-12f) return {0, 0};
    return {(dx * p.d - dy * p.b) / det, (dy * p.a - dx * p.c) / det};
}

// The bone's own basis without its rotation: shear and scale, columns x and y.
struct Basis {
    float a, b, c, d;
    Vec apply(Vec v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
};

Basis shearScale(const BoneLocal& l) {
    const CosSin x = cosSinDegrees(l.shearX), y = cosSinDegrees(90 + l.shearY);
    return {x.cos * l.scaleX, y.cos * l.scaleY, x.sin * l.scaleX, y.sin * l.scaleY};
}

} // namespace

void IkConstraint::setToSetup() {
    mix = data_->mix;
    softness = data_->softness;
    bendDirection = data_->bendDirection;
    compress = data_->compress;
    stretch = data_->stretch;
}

void IkConstraint::apply(SkeletonPose& pose) const {
    if (mix <= 0 || data_->bones.empty()) return;
    const BoneWorld& target = pose.world[static_cast<std::size_t>(data_->target)];
    if (data_->bones.size() == 1) {
        applyOne(pose, data_->bones[0], target.x, target.y);
    } else {
        applyTwo(pose, data_->bones[0], data_->bones[1], target.x, target.y);
    }
}

void IkConstraint::applyOne(SkeletonPose& pose, int bone, float targetX, float targetY) const {
    BoneLocal& l = pose.applied[static_cast<std::size_t>(bone)];
    const BoneWorld& w = pose.world[static_cast<std::size_t>(bone)];
    const Vec t = intoParentSpace(pose, bone, targetX, targetY, w.x, w.y);
    // The bone's x axis leaves its basis turned by its shear (and half a turn when mirrored).
    const Vec axis = shearScale(l).apply({1, 0});
    const float turn = wrap180(angleOf(t) - angleOf(axis) - l.rotation);
    if (compress || stretch) {
        const float reach = pose.getData().bones[static_cast<std::size_t>(bone)].length * length(axis);
        const float distance = length(t);
        if (reach > kTiny && ((compress && distance < reach) || (stretch && distance > reach))) {
            const float s = (distance / reach - 1) * mix + 1;
            l.scaleX *= s;
            if (data_->uniform) l.scaleY *= s;
        }
    }
    l.rotation += turn * mix;
    pose.updateBoneWorld(bone);
}

void IkConstraint::applyTwo(SkeletonPose& pose, int parent, int child, float targetX, float targetY) const {
    BoneLocal& pl = pose.applied[static_cast<std::size_t>(parent)];
    BoneLocal& cl = pose.applied[static_cast<std::size_t>(child)];
    const BoneWorld& pw = pose.world[static_cast<std::size_t>(parent)];
    Vec t = intoParentSpace(pose, parent, targetX, targetY, pw.x, pw.y);
    const Basis m = shearScale(pl);
    // The parent's basis is a turn and a scale s (a similarity) or it stretches unevenly.
    const float sx0 = length(m.apply({1, 0})), sy0 = length(m.apply({0, 1}));
    const bool similar = std::fabs(sx0 - sy0) <= kTiny && std::fabs(m.a * m.b + m.c * m.d) <= kTiny * sx0 * sy0;
    // Stretching or under an uneven parent the child sits on the parent's axis.
    if (stretch || !similar) cl.y = 0;
    // In the parent's axes: the child's joint, and its tip's reach from there.
    const Vec joint{cl.x, cl.y};
    const float childLength = pose.getData().bones[static_cast<std::size_t>(child)].length;
    const Vec childAxis = shearScale(cl).apply({childLength, 0});
    const float l2 = length(childAxis);
    const float l1 = length(joint);
    const float sx = sx0;
    const bool even = similar;
    const float det = m.a * m.d - m.b * m.c;
    const float bend = static_cast<float>(bendDirection) * (det < 0 ? -1.0f : 1.0f);

    float distance = length(t);
    const float scale = even ? sx : 1.0f;
    if (softness > 0 && even && scale > kTiny) {
        // Within softness of full reach the target is eased in, so the chain straightens gently.
        const float reach = (l1 + l2) * scale;
        const float soft = softness;
        const float into = distance - reach + soft;
        if (into > 0 && distance > 0) {
            const float x = std::min(1.0f, into / (soft * 2));
            const float eased = reach - soft + soft * (2 * x - x * x);
            t.x *= eased / distance;
            t.y *= eased / distance;
            distance = eased;
        }
    }

    Vec w; // the child's tip from the parent, in the parent's axes before its scale
    float tipTurn = 0; // the turn of the child's tip from its joint
    if (even) {
        const float d = scale > kTiny ? distance / scale : 0.0f;
        if (stretch && d > l1 + l2 && l1 + l2 > kTiny) {
            const float s = (d / (l1 + l2) - 1) * mix + 1;
            pl.scaleX *= s;
            if (data_->uniform) pl.scaleY *= s;
        }
        float cosine = l1 > kTiny && l2 > kTiny ? (d * d - l1 * l1 - l2 * l2) / (2 * l1 * l2) : 1.0f;
        cosine = std::clamp(cosine, -1.0f, 1.0f);
        tipTurn = angleOf(joint) + bend * std::acos(cosine) * kDegrees;
        const CosSin r = cosSinDegrees(tipTurn);
        w = {joint.x + l2 * r.cos, joint.y + l2 * r.sin};
    } else {
        // |m·(joint + l2·(cos θ, sin θ))| = distance, solved for θ on the side of the bend.
        auto reachAt = [&](float degrees) {
            const CosSin r = cosSinDegrees(degrees);
            return length(m.apply({joint.x + l2 * r.cos, joint.y + l2 * r.sin})) - distance;
        };
        auto side = [&](float degrees) {
            const CosSin r = cosSinDegrees(degrees);
            return joint.x * (l2 * r.sin) - joint.y * (l2 * r.cos);
        };
        float best = angleOf(joint), bestMiss = std::fabs(reachAt(best));
        bool found = false;
        const float step = 360.0f / kTurnSamples;
        for (int i = 0; i < kTurnSamples; ++i) {
            float lo = static_cast<float>(i) * step, hi = lo + step;
            float flo = reachAt(lo), fhi = reachAt(hi);
            if (!found) {
                const float miss = std::fabs(flo);
                if (miss < bestMiss) best = lo, bestMiss = miss;
            }
            if ((flo > 0) == (fhi > 0)) continue;
            for (int k = 0; k < kRefinements; ++k) {
                const float mid = (lo + hi) / 2, fmid = reachAt(mid);
                if ((fmid > 0) == (flo > 0)) lo = mid, flo = fmid;
                else hi = mid;
            }
            const float root = (lo + hi) / 2;
            if (side(root) * bend >= 0) {
                best = root;
                found = true;
            }
        }
        tipTurn = best;
        const CosSin r = cosSinDegrees(tipTurn);
        w = {joint.x + l2 * r.cos, joint.y + l2 * r.sin};
    }

    // The parent turns the tip onto the target; the child points its axis at the tip.
    const float parentTurn = wrap180(angleOf(t) - angleOf(m.apply(w)) - pl.rotation);
    const float childTurn = wrap180(tipTurn - angleOf(childAxis) - cl.rotation);
    pl.rotation += parentTurn * mix;
    pose.updateBoneWorld(parent);
    cl.rotation += childTurn * mix;
    pose.updateBoneWorld(child);
}

} // namespace engine
